#include "textpaths.h"

#include "win16.h"

namespace wloma {

std::int16_t parsegap(const char* text) {
    win16::int16 gap = 0;
    if (text == nullptr) return gap;
    for (int i = 0; text[i] != 0; i++) {
        gap = win16::mul(gap, 10);
        if (text[i] >= '0' && text[i] <= '9') gap = win16::add(gap, text[i] & 0x0F);
    }
    return gap;
}

}  // namespace wloma
