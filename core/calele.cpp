#include "loma.h"

#include <cmath>

namespace core {

int calele(double l, double d, double f)
{
    if (f == 0.0)
        return 1;
    const double lamb = (300 / f) * 1000000;
    // Also catches an infinite frequency and a wavelength that is not a number.
    if (lamb == 0.0 || std::isnan(lamb))
        return 1;
    const double x = (l * 6.2831852) / lamb;
    if (d == 0.0)
        return 1;
    const double ratio = (l * 4) / d;
    if (!(ratio > 0.0))
        return 1;
    const double K = std::log(ratio) * 2;
    if (K == 0.0)
        return 1;

    int i = 0;
    if (x > 1.1)
        i++;
    if (x > 1.8)
        i++;
    if (x > 2.6)
        i++;
    if (x > 3.6)
        i++;

    double con[8];
    for (int h = 0; h < 8; h++)
        con[h] = ((coeff[i][h][0] * x) * x + coeff[i][h][1] * x) + coeff[i][h][2];

    const double A = con[0] / K + (con[1] / K) / K;
    const double B = (std::cos(x) + con[2] / K) + (con[3] / K) / K;
    const double C = (std::sin(x) + con[4] / K) + (con[5] / K) / K;
    const double D = con[6] / K + (con[7] / K) / K;

    const double denominator = C * C + D * D;
    if (denominator == 0.0)
        return 1;
    const double r = ((K * 30) * (A * C - B * D)) / denominator;
    const double X = ((K * (-30)) * (A * D + B * C)) / denominator;
    if (!std::isfinite(r) || !std::isfinite(X))
        return 1;

    eleimp.r = r;
    eleimp.X = X;
    if (!(eleimp.r >= 0))
        return 1;
    return 0;
}

}  // namespace core
