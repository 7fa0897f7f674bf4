// The Calculate command and its result fields.
#include "wloma.h"

namespace wloma {

LRESULT calculate(HWND /*hwnd*/) { return 0; }

}  // namespace wloma
