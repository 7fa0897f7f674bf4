// Text handling of wloma that needs no window, so that it can be tested and
// fuzzed on its own.
#ifndef LOMA_WINDOWS_TEXTPATHS_H
#define LOMA_WINDOWS_TEXTPATHS_H

#include <cstdint>

namespace wloma {

// The gap between coil turns, in wire diameters, that the CUSTOM dialog's
// field text stands for. Every character multiplies the value by 10 and a
// digit then adds its value, in 16-bit arithmetic that wraps: "12" gives 12,
// "1.5" 105, "3 " 30, " 3" 3, "-2" 2, "abc" and "" 0, "40000" -25536.
// text: zero-terminated, any bytes; null counts as empty.
std::int16_t parsegap(const char* text);

}  // namespace wloma

#endif  // LOMA_WINDOWS_TEXTPATHS_H
