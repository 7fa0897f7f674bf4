// WM_COMMAND routing, the live fields, the usage modes and the coil gap.
#include "wloma.h"

namespace wloma {

double l = 0.0;
double d = 0.0;
double f = 0.0;
double R = 50.0;
double wd = 0.0;
double a = 0.0;
int omn = 0;
int editID = 0;

LRESULT oncommand(HWND /*hwnd*/, int /*id*/, int /*code*/) { return 0; }

}  // namespace wloma
