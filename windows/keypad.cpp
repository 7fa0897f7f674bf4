// The on-screen keypad and the right-button focus cycling.
#include "wloma.h"

namespace wloma {

char numbuf[20] = {0};
int nump = 0;

void emptybuffer() {
    for (char& c : numbuf) c = 0;
    nump = 0;
}

LRESULT onrbuttondown(HWND /*hwnd*/) { return 0; }

}  // namespace wloma
