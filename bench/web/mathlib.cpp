// Where the C and C++ libraries of two builds round differently: prints, for
// a fixed sequence of pseudo-random arguments, the results of the functions
// the core and the design library use, as exact hexadecimal doubles. Built
// natively and with Emscripten by bench/web/run, which counts the lines
// that differ.
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>

namespace {

// xorshift64: the same sequence on every platform.
std::uint64_t state = 88172645463325252ull;

double uniform()
{
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
}

}  // namespace

int main()
{
    std::printf("sin cos log log10 sqrt hypot divide_real divide_imaginary\n");
    for (int i = 0; i < 100000; i++) {
        const double x = uniform() * 4.65 + 0.05;  // the element's electrical length, rad
        const double ratio = uniform() * 1e5 + 1;  // 4 l / d
        const double re = uniform() * 200 - 100;
        const double im = uniform() * 200 - 100;
        const double re2 = uniform() * 200 - 100;
        const double im2 = uniform() * 200 - 100;
        const std::complex<double> quotient = std::complex<double>(re, im) / std::complex<double>(re2, im2);
        std::printf("%a %a %a %a %a %a %a %a\n", std::sin(x), std::cos(x), std::log(ratio), std::log10(ratio),
                    std::sqrt(ratio), std::abs(std::complex<double>(re, im)), quotient.real(), quotient.imag());
    }
    return 0;
}
