// The window-free text handling of wloma.
#include <gtest/gtest.h>

#include "textpaths.h"

namespace {

struct gaptext {
    const char* name;
    const char* text;
    int gap;
};

// Every character multiplies by 10; only digits add; 16-bit wrap.
const gaptext gaps[] = {
    {"one digit", "3", 3},
    {"two digits", "12", 12},
    {"empty", "", 0},
    {"letters", "abc", 0},
    {"decimal point", "1.5", 105},
    {"trailing blank", "3 ", 30},
    {"leading blank", " 3", 3},
    {"minus sign", "-2", 2},
    {"past 32767", "40000", 40000 - 65536},
    {"largest", "32767", 32767},
    {"one past the largest", "32768", -32768},
    {"leading zeros", "007", 7},
    {"nineteen nines", "9999999999999999999", -1},
    {"digit after letters", "ab1", 1},
    {"high bytes",
     "\xB3\xFF"
     "2",
     2},
};

TEST(ParseGap, GivesTheValueOfEachText)
{
    for (const gaptext& g : gaps)
        EXPECT_EQ(wloma::parsegap(g.text), g.gap) << g.name << ": \"" << g.text << "\"";
}

TEST(ParseGap, NullIsEmpty)
{
    EXPECT_EQ(wloma::parsegap(nullptr), 0);
}

}  // namespace
