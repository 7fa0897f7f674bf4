// The shipped "nagaoka.txt" is exactly what the generator writes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string contents(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShippedTable, IsWhatTheGeneratorWrites)
{
    const std::string generated = contents(LOMA_GENERATED_TABLE);
    ASSERT_FALSE(generated.empty()) << LOMA_GENERATED_TABLE;
    EXPECT_EQ(contents(LOMA_NAGAOKA_TABLE), generated)
        << "regenerate: build/native/tools/nagaoka/nagaoka_generator data/nagaoka.txt";
}

}  // namespace
