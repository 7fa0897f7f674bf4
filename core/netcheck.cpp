#include "loma.h"

#include <cmath>
#include <complex>

namespace core {

netcheck checknetwork(double R, int form)
{
    using complex = std::complex<double>;
    const complex element(eleimp.r, eleimp.X);
    const complex inductor(0.0, oL);
    complex presented;
    if (form == 0) {
        const complex across = element * inductor / (element + inductor);
        presented = across + complex(0.0, -1.0 / oC);
    } else {
        const complex series = element + inductor;
        presented = 1.0 / (1.0 / series + complex(0.0, oC));
    }

    netcheck result;
    result.presented = {presented.real(), presented.imag()};
    if (std::isfinite(presented.real()) && std::isfinite(presented.imag()))
        result.reflection = std::abs(presented - R) / std::abs(presented + R);
    else
        result.reflection = 1.0;
    if (!(result.reflection <= 1.0))
        result.reflection = 1.0;
    result.swr = (1.0 + result.reflection) / (1.0 - result.reflection);
    result.matched = result.reflection <= match_tolerance && L >= 0.0;
    return result;
}

}  // namespace core
