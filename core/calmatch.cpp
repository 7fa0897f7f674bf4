#include "loma.h"

#include <cmath>

namespace core {

namespace {

// A square root of a negative number counts as 0: the formulas go on with it.
double root(double value)
{
    return value < 0.0 ? 0.0 : std::sqrt(value);
}

bool finite(double a, double b, double c, double d)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// Form 0: series capacitor from the transceiver, inductor across the element.
int form0(double R, double f, variant v)
{
    const double r = eleimp.r;
    const double X = eleimp.X;
    const double divisor = (R - r) * 2;
    if (divisor == 0.0)
        return 1;
    const double P = (R * -2) * X;
    const double D = (((R * 4) * R) * X) * X - ((R * 4) * (R - r)) * ((r * r) + (X * X));
    oL = (P - root(D)) / divisor;
    if (!(oL >= 0)) {
        // Not the other root of the quadratic: the radicand's terms are added
        // while the minus before the root stays. The network check tells
        // when the result does not match.
        const double Dsum = (((R * 4) * R) * X) * X + ((R * 4) * (R - r)) * ((r * r) + (X * X));
        oL = (P - root(Dsum)) / divisor;
    }
    L = oL / 6.2831852 / f;
    const double parallel = ((oL * X) * (X + oL)) + ((oL * r) * r);
    if (parallel == 0.0)
        return 1;
    oC = ((r * r) + (X + oL) * (X + oL)) / parallel;
    C = oC / 6.2831852 / f;
    if (v == variant::windows)
        flg = 0;
    return finite(oL, L, oC, C) ? 0 : 1;
}

// Form 1: shunt capacitor at the transceiver, inductor in series.
int form1(double R, double f)
{
    const double r = eleimp.r;
    if (r == 0.0 || R == 0.0)
        return 1;
    oL = std::fabs(eleimp.X);
    const double S = root(R / r - 1.0);
    oL = r * S + oL;
    oC = S / R;
    L = oL / 6.2831853 / f;
    C = oC / 6.2831853 / f;
    flg = 1;
    return finite(oL, L, oC, C) ? 0 : 1;
}

int matchinghalf(double R, double f, variant v)
{
    // An R or f that is not finite matches nothing. Form 1 would otherwise
    // pass an infinite R with a negative r: the radicand R / r - 1 is -inf,
    // counts as 0, and the "network" of oL = |X| and oC = 0 would count as a
    // success; an infinite f gives L = C = 0, a success that means nothing.
    if (!std::isfinite(R) || !std::isfinite(f))
        return 1;
    if (v == variant::windows && R - eleimp.r == 0.0)
        return 1;
    if (f == 0.0)
        return 1;
    if (v == variant::windows && eleimp.r < R)
        return form1(R, f);
    return form0(R, f, v);
}

// Steps the number of turns up by 0.1 until the coil reaches L.
int coilhalf(double wd, double a, variant v)
{
    if (!std::isfinite(L))
        return 1;
    double LL = 0.0;
    T = 0.0;
    for (long step = 0; LL < L; step++) {
        if (step == coil_search_limit)
            return 1;
        double xx;
        if (v == variant::windows) {
            xx = ((wd * pitch) + wd) * T + wd;
            if (!(xx > 0.0))
                return 1;
        } else {
            xx = (T * wd) + wd;
            if (xx == 0.0)
                return 1;
        }
        const double x = a / xx;
        LL = 0.0;
        int j = 1;
        while (j < nagaoka_rows && x >= nagaoka[j][0])
            j = j + 1;
        if (j < nagaoka_rows) {
            const double span = nagaoka[j - 1][0] - nagaoka[j][0];
            if (span == 0.0)
                return 1;
            const double beta = nagaoka[j][1] + ((x - nagaoka[j][0]) / span) * (nagaoka[j - 1][1] - nagaoka[j][1]);
            LL = (((((beta * 3.9478418e-06) * a) * a) * T) * T) / 4 / xx;
        }
        T = T + 0.1;
    }
    if (std::isnan(LL))
        return 1;
    return 0;
}

}  // namespace

int calmatch(double wd, double a, double R, double f, variant v)
{
    const bool matching = v == variant::console || uflg < 2;
    if (matching && matchinghalf(R, f, v) > 0)
        return 1;
    if (coilhalf(wd, a, v) > 0)
        return 1;
    if (matching && !(C >= 0))
        return 1;
    return 0;
}

}  // namespace core
