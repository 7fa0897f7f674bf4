#include "loma.h"

#include <cmath>

namespace core {

std::vector<std::string> designremarks(double l, double d, double f, double wd, double a, variant v)
{
    std::vector<std::string> remarks;
    if (v == variant::console || uflg == 0) {
        // x and K in calele's own grouping, so that they are the figures it used.
        const double lamb = (300 / f) * 1000000;
        const double x = (l * 6.2831852) / lamb;
        const double K = std::log((l * 4) / d) * 2;
        const std::string element = elementremark(x, K);
        if (!element.empty())
            remarks.push_back(element);
    }
    // T is one step above the count that reached L; the count below that one
    // fell short, and if its ratio was beyond the table the search took its
    // inductance as 0 without computing it. The counts are summed as the
    // search sums them, so that the ratio is the very one it judged.
    if (T > 0.15) {
        double shortfall = 0.0;
        for (long step = 0; (shortfall + 0.1) + 0.1 < T && step < coil_search_limit; step++)
            shortfall = shortfall + 0.1;
        const double length = v == variant::windows ? ((wd * pitch) + wd) * shortfall + wd : (shortfall * wd) + wd;
        const std::string coil = coilremark(wd, a, length, nagaoka[nagaoka_rows - 1][0]);
        if (!coil.empty())
            remarks.push_back(coil);
    }
    return remarks;
}

}  // namespace core
