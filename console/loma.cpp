// loma: designs the feed of a vertical antenna on the terminal. Six figures
// in, one report out; every path ends with status 0.
#include "loma.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

enum class conversion { none, divide_by_1000, times_1000000 };

struct figure {
    const char* prompt;
    const char* name;  // for the message when the reply is not a number
    double* value;
    conversion convert;
};

// Reads one reply with "%lf". A reply that is not a finite number, or the end
// of input, ends the run: no figure is ever used without a value.
void ask(const figure& entry)
{
    std::fputs(entry.prompt, stdout);
    std::fflush(stdout);
    double value;
    if (std::scanf("%lf", &value) != 1 || !std::isfinite(value)) {
        std::printf("\nCould not read the %s: a number is needed.\n", entry.name);
        std::exit(0);
    }
    switch (entry.convert) {
    case conversion::none:
        break;
    case conversion::divide_by_1000:
        value = value / 1000;
        break;
    case conversion::times_1000000:
        value = value * 1000000;
        break;
    }
    *entry.value = value;
}

void report(double wd, double a)
{
    using core::formatexp;
    std::printf("\n\n");
    std::printf("Element imp. = %10.3f + ( %10.3f ) j (ohm) : \n", core::eleimp.r, core::eleimp.X);
    std::printf("* L and C value for L match *\n");
    std::printf("L =\t%s  (H) ///   C = %s  (F)\n", formatexp(core::L, 15, 4).c_str(),
                formatexp(core::C, 15, 4).c_str());
    std::printf("oL= %s (ohm) /    oC= %s (ohm)\n\n", formatexp(core::oL, 15, 4).c_str(),
                formatexp(core::oC, 15, 4).c_str());
    std::printf("* Coil data for L *\n");
    std::printf("Wire diameter = %s (m)\n", formatexp(wd, 15, 4).c_str());
    std::printf("Coil diameter = %s (m)\n", formatexp(a, 15, 4).c_str());
    std::printf("Number of turns %f (T)\n", core::T);
}

}  // namespace

int main()
{
    if (core::mt() > 0)
        std::exit(0);

    std::printf("*  A designer for a vertical antenna with matching\n");
    std::printf("*  loma 1.04, by the loma developers\n\n");

    double l = 0, d = 0, f = 0, R = 0, wd = 0, a = 0;
    const figure figures[] = {
        {"Input element length         (m) = ", "element length (m)", &l, conversion::none},
        {"Input element diameter\t    (mm) = ", "element diameter (mm)", &d, conversion::divide_by_1000},
        {"Input frequency            (MHz) = ", "frequency (MHz)", &f, conversion::times_1000000},
        {"Input your TX output Imp.  (ohm) = ", "TX output impedance (ohm)", &R, conversion::none},
        {"Input wire diameter for coil(mm) = ", "wire diameter for coil (mm)", &wd, conversion::divide_by_1000},
        {"Input coil diameter         (mm) = ", "coil diameter (mm)", &a, conversion::divide_by_1000},
    };
    for (const figure& entry : figures)
        ask(entry);

    if (core::calele(l, d, f) > 0) {
        std::printf("Element setting Error\n");
        std::exit(0);
    }
    if (core::calmatch(wd, a, R, f, core::variant::console) > 0) {
        std::printf("Matching calculation Error\n");
        std::exit(0);
    }
    report(wd, a);
    std::fflush(stdout);

    const std::string warning = core::mismatch(core::checknetwork(R, 0), R);
    if (!warning.empty())
        std::fprintf(stderr, "Warning: %s\n", warning.c_str());
    std::exit(0);
}
