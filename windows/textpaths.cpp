#include "textpaths.h"

#include <cstdio>
#include <cstdlib>

#include "win16.h"

namespace wloma {

std::int16_t parsegap(const char* text)
{
    win16::int16 gap = 0;
    if (text == nullptr)
        return gap;
    for (int i = 0; text[i] != 0; i++) {
        gap = win16::mul(gap, 10);
        if (text[i] >= '0' && text[i] <= '9')
            gap = win16::add(gap, text[i] & 0x0F);
    }
    return gap;
}

double fieldvalue(const char* text, fieldunit unit)
{
    char buf[fieldchars + 1] = "";
    if (text != nullptr) {
        int n = 0;
        for (; n < fieldchars && text[n] != 0; n++)
            buf[n] = text[n];
        buf[n] = 0;
    }
    // NOLINTNEXTLINE(cert-err34-c): atof by design: the longest leading number, and 0 without one.
    return core::tosi(std::atof(buf), unit);
}

bool keypadappend(char (&buffer)[keypadchars + 1], int& length, char key)
{
    if (length < 0 || length >= keypadchars)
        return false;
    buffer[length] = key;
    length++;
    buffer[length] = 0;
    return true;
}

void keypadclear(char (&buffer)[keypadchars + 1], int& length)
{
    buffer[0] = 0;
    length = 0;
}

void formatresult(char (&text)[resultchars], resultformat format, double value)
{
    const int n = format == resultformat::element ? std::snprintf(text, sizeof text, "%10.3f", value)
                                                  : std::snprintf(text, sizeof text, "%f", value);
    if (n < 0 || n >= resultchars)
        std::snprintf(text, sizeof text, "%e", value);
}

}  // namespace wloma
