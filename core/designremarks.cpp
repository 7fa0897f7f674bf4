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
    const std::string coil = woundcoilremark(T, wd, a, pitch, v, nagaoka[nagaoka_rows - 1][0]);
    if (!coil.empty())
        remarks.push_back(coil);
    return remarks;
}

}  // namespace core
