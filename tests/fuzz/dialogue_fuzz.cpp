// The console dialogue in-process: arbitrary standard input and arbitrary
// table files. Input: standard input, then optionally "coeff.txt" and
// "nagaoka.txt", separated by fuzzing::separator; a file past the last part
// does not exist.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_support.h"
#include "loma.h"
#include "tables.h"

// console/loma.cpp, built without its main.
int dialogue(std::FILE* in, std::FILE* out, std::FILE* err);

namespace {

bool ends_with(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The run ends with exactly one of the program's closing lines.
bool ends_as_the_dialogue_does(const std::string& output)
{
    const char* const endings[] = {
        "Can not find coeff.txt file\n", "Can not find nagaoka.txt file\n", "Element setting Error\n",
        "Matching calculation Error\n",  ": a number is needed.\n",         " (T)\n",
    };
    for (const char* ending : endings)
        if (ends_with(output, ending))
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::scratch_directory::create("dialogue");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzzing::scratch_directory here;
    const auto parts = fuzzing::split(data, size, 3);
    fuzzing::write_file("input.txt", parts[0]);
    const char* const tables[] = {"coeff.txt", "nagaoka.txt"};
    for (std::size_t n = 0; n < 2; n++) {
        if (n + 1 < parts.size())
            fuzzing::write_file(tables[n], parts[n + 1]);
        else
            fuzzing::remove_file(tables[n]);
    }
    // As at program start: a short table leaves zeros, not the last run's values.
    testing_support::reset_core();

    std::FILE* in = std::fopen("input.txt", "r");
    FUZZ_REQUIRE(in != nullptr);
    fuzzing::captured_stream out;
    fuzzing::captured_stream err;
    const int status = dialogue(in, out.file(), err.file());
    std::fclose(in);
    const std::string output = out.text();
    const std::string warning = err.text();

    FUZZ_REQUIRE(status == 0);
    FUZZ_REQUIRE(ends_as_the_dialogue_does(output));
    fuzzing::require_plain(output);
    fuzzing::require_plain(warning);
    FUZZ_REQUIRE(warning.empty() || (ends_with(output, " (T)\n") && warning.rfind("Warning: ", 0) == 0));
    return 0;
}
