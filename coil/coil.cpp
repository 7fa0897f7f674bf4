// Losses and self-capacitance of a single-layer solenoid; see coil.h.
#include "coil.h"

#include <cmath>
#include <complex>
#include <limits>

namespace coil {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double mu0 = 4e-7 * pi;  // permeability of free space, H/m (the conductors are not magnetic)
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

// Ranges of the fields of a solenoid, m or turns.
constexpr double max_turns = 1e6;
constexpr double min_wire_diameter = 1e-6;
constexpr double max_wire_diameter = 0.1;
constexpr double max_coil_diameter = 100;
constexpr double max_length = 1000;

bool in_range(double value, double low, double high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

bool usable_frequency(double frequency)
{
    return std::isfinite(frequency) && frequency > 0 && frequency <= max_frequency;
}

// Medhurst 1947, Table I: ratio of the high-frequency resistance of a
// single-layer coil to that of its wire straight, measured on coils of 30 to
// 50 turns with the wire many skin depths thick. Rows: length / diameter;
// columns: wire diameter / pitch. The first column (wire diameter / pitch 0,
// turns infinitely far apart) is the straight wire itself, 1 by definition.
constexpr int proximity_rows = 11;
constexpr int proximity_columns = 11;
constexpr double proximity_length_over_diameter[proximity_rows] = {0, 0.2, 0.4, 0.6, 0.8, 1, 2, 4, 6, 8, 10};
constexpr double proximity_diameter_over_pitch[proximity_columns] = {0,   0.1, 0.2, 0.3, 0.4, 0.5,
                                                                     0.6, 0.7, 0.8, 0.9, 1};
constexpr double proximity_table[proximity_rows][proximity_columns] = {
    {1, 1.02, 1.07, 1.16, 1.20, 1.44, 1.74, 2.12, 2.74, 3.73, 5.31},
    {1, 1.02, 1.08, 1.19, 1.29, 1.48, 1.77, 2.20, 2.83, 3.84, 5.45},
    {1, 1.03, 1.08, 1.21, 1.33, 1.54, 1.83, 2.28, 2.97, 3.99, 5.65},
    {1, 1.03, 1.10, 1.22, 1.38, 1.60, 1.89, 2.38, 3.10, 4.11, 5.80},
    {1, 1.03, 1.10, 1.23, 1.42, 1.64, 1.92, 2.44, 3.20, 4.17, 5.80},
    {1, 1.03, 1.10, 1.24, 1.45, 1.67, 1.94, 2.47, 3.17, 4.10, 5.55},
    {1, 1.04, 1.13, 1.28, 1.50, 1.74, 1.98, 2.32, 2.74, 3.36, 4.10},
    {1, 1.04, 1.15, 1.32, 1.54, 1.78, 2.01, 2.27, 2.60, 3.05, 3.54},
    {1, 1.04, 1.16, 1.34, 1.56, 1.80, 2.03, 2.29, 2.60, 2.92, 3.31},
    {1, 1.04, 1.165, 1.34, 1.57, 1.81, 2.08, 2.34, 2.62, 2.90, 3.20},
    {1, 1.04, 1.17, 1.35, 1.58, 1.83, 2.10, 2.37, 2.65, 2.93, 3.23},
};

// Medhurst 1947, Table IV: H in pF per cm of coil diameter against length /
// diameter, measured on coils wound on polystyrene rods.
constexpr int capacitance_rows = 33;
constexpr double capacitance_length_over_diameter[capacitance_rows] = {
    0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.6, 0.7, 0.8, 0.9, 1, 1.5, 2, 2.5,
    3,   3.5,  4,   4.5,  5,   6,    7,   8,    9,   10,  15,  20,  25,  30, 40,  50};
constexpr double capacitance_h[capacitance_rows] = {0.96, 0.79, 0.70, 0.64, 0.60, 0.57, 0.54, 0.52, 0.50,
                                                    0.48, 0.47, 0.46, 0.46, 0.46, 0.47, 0.50, 0.56, 0.61,
                                                    0.67, 0.72, 0.77, 0.81, 0.92, 1.01, 1.12, 1.22, 1.32,
                                                    1.86, 2.36, 2.90, 3.40, 4.65, 5.80};

// Index i of the interval [axis[i], axis[i + 1]] that holds value, for value
// within the axis.
int interval(const double* axis, int size, double value)
{
    int i = 0;
    while (i < size - 2 && value > axis[i + 1])
        i++;
    return i;
}

double clamp(double value, double low, double high)
{
    return value < low ? low : value > high ? high : value;
}

// z J0(z) / (2 J1(z)) for z^2 = -4 w, from the two power series
//   J0(z) = sum a_k,  2 J1(z) / z = sum a_k / (k + 1),  a_k = w^k / (k!)^2.
// The terms grow to about exp(2 sqrt|w|) before they fall; the callers keep
// |w| where that loses no more than a few digits.
std::complex<double> bessel_ratio(std::complex<double> w)
{
    std::complex<double> term = 1.0;
    std::complex<double> j0 = 1.0;
    std::complex<double> j1 = 1.0;
    for (int k = 1; k < 400; k++) {
        term *= w / (static_cast<double>(k) * k);
        j0 += term;
        j1 += term / (k + 1.0);
        if (std::abs(term) < 1e-17 * std::abs(j1))
            break;
    }
    return j0 / j1;
}

}  // namespace

double resistivity(conductor metal)
{
    switch (metal) {
    case conductor::copper:
        return 1.72e-8;
    case conductor::aluminium:
        return 2.65e-8;
    case conductor::silver:
        return 1.59e-8;
    }
    return not_a_number;
}

double effective_resistivity(double frequency, conductor metal)
{
    if (!(std::isfinite(frequency) && frequency >= 0 && frequency <= max_frequency))
        return not_a_number;
    if (metal != conductor::silver)
        return resistivity(metal);
    const double silver = resistivity(conductor::silver);
    // Skin depth in silver below the plating: the current stays in the silver.
    if (frequency > 0 && std::sqrt(silver / (pi * frequency * mu0)) < silver_plating)
        return silver;
    return resistivity(conductor::copper);
}

const char* check(const solenoid& coil)
{
    if (!(std::isfinite(coil.turns) && coil.turns > 0 && coil.turns <= max_turns))
        return "turns";
    if (!in_range(coil.wire_diameter, min_wire_diameter, max_wire_diameter))
        return "wire_diameter";
    if (!(in_range(coil.coil_diameter, 0, max_coil_diameter) && coil.coil_diameter > coil.wire_diameter))
        return "coil_diameter";
    if (!(in_range(coil.length, 0, max_length) && coil.length >= coil.turns * coil.wire_diameter))
        return "length";
    return nullptr;
}

double wire_length(const solenoid& coil)
{
    if (check(coil) != nullptr)
        return not_a_number;
    // One turn of a helix is the hypotenuse of its circumference and its pitch.
    const double pitch = coil.length / coil.turns;
    return coil.turns * std::hypot(pi * coil.coil_diameter, pitch);
}

double dc_resistance(const solenoid& coil, conductor metal)
{
    const double area = pi * coil.wire_diameter * coil.wire_diameter / 4;
    return effective_resistivity(0, metal) * wire_length(coil) / area;
}

double skin_depth(double frequency, conductor metal)
{
    if (!usable_frequency(frequency))
        return not_a_number;
    return std::sqrt(effective_resistivity(frequency, metal) / (pi * frequency * mu0));
}

double skin_factor(double wire_diameter, double frequency, conductor metal)
{
    if (!in_range(wire_diameter, min_wire_diameter, max_wire_diameter) ||
        !(std::isfinite(frequency) && frequency >= 0 && frequency <= max_frequency))
        return not_a_number;
    if (frequency == 0)
        return 1;
    // Internal impedance of a round wire over its DC resistance, the exact
    // solution of the diffusion of the field into it (Ramo, Whinnery and Van
    // Duzer 1965): z J0(z) / (2 J1(z)), z = (1 - j) r / delta, so that
    // -z^2 / 4 = j (r / delta)^2 / 2.
    const double x = wire_diameter / 2 / skin_depth(frequency, metal);
    if (x <= 30)
        return bessel_ratio(std::complex<double>(0, x * x / 2)).real();
    // Beyond, the Hankel expansion of the same ratio (error below 1e-7 here).
    return x / 2 + 0.25 + 3 / (32 * x);
}

double proximity_factor(double length_over_diameter, double diameter_over_pitch)
{
    if (!(std::isfinite(length_over_diameter) && length_over_diameter >= 0) ||
        !(std::isfinite(diameter_over_pitch) && diameter_over_pitch >= 0 && diameter_over_pitch <= 1))
        return not_a_number;
    const double u = clamp(length_over_diameter, 0, proximity_length_over_diameter[proximity_rows - 1]);
    const double v = diameter_over_pitch;
    const int i = interval(proximity_length_over_diameter, proximity_rows, u);
    const int j = interval(proximity_diameter_over_pitch, proximity_columns, v);
    const double s = (u - proximity_length_over_diameter[i]) /
                     (proximity_length_over_diameter[i + 1] - proximity_length_over_diameter[i]);
    const double t =
        (v - proximity_diameter_over_pitch[j]) / (proximity_diameter_over_pitch[j + 1] - proximity_diameter_over_pitch[j]);
    const double low = proximity_table[i][j] + (proximity_table[i][j + 1] - proximity_table[i][j]) * t;
    const double high = proximity_table[i + 1][j] + (proximity_table[i + 1][j + 1] - proximity_table[i + 1][j]) * t;
    return low + (high - low) * s;
}

double proximity_factor(const solenoid& coil)
{
    if (check(coil) != nullptr)
        return not_a_number;
    const double pitch = coil.length / coil.turns;
    // check() keeps the pitch at or above the wire diameter; the clamp only
    // absorbs the rounding of length / turns.
    return proximity_factor(coil.length / coil.coil_diameter, clamp(coil.wire_diameter / pitch, 0, 1));
}

double ac_resistance(const solenoid& coil, double frequency, conductor metal)
{
    if (!usable_frequency(frequency))
        return not_a_number;
    return dc_resistance(coil, metal) * skin_factor(coil.wire_diameter, frequency, metal) * proximity_factor(coil);
}

double quality(double inductance, double frequency, double resistance)
{
    return 2 * pi * frequency * inductance / resistance;
}

double medhurst_h(double length_over_diameter)
{
    const double u = length_over_diameter;
    if (!(std::isfinite(u) && u > 0))
        return not_a_number;
    if (u < capacitance_length_over_diameter[0] || u > capacitance_length_over_diameter[capacitance_rows - 1])
        return 0.1126 * u + 0.08 + 0.27 / std::sqrt(u);  // Medhurst's fit of his table
    const int i = interval(capacitance_length_over_diameter, capacitance_rows, u);
    const double s = (u - capacitance_length_over_diameter[i]) /
                     (capacitance_length_over_diameter[i + 1] - capacitance_length_over_diameter[i]);
    return capacitance_h[i] + (capacitance_h[i + 1] - capacitance_h[i]) * s;
}

double self_capacitance(const solenoid& coil)
{
    if (check(coil) != nullptr)
        return not_a_number;
    // H pF / cm times D in cm, in farads.
    return medhurst_h(coil.length / coil.coil_diameter) * 1e-12 * (coil.coil_diameter * 100);
}

double self_resonance(double inductance, double capacitance)
{
    if (!(std::isfinite(inductance) && inductance > 0 && std::isfinite(capacitance) && capacitance > 0))
        return not_a_number;
    return 1 / (2 * pi * std::sqrt(inductance * capacitance));
}

double apparent_inductance(double inductance, double frequency, double resonance)
{
    const double ratio = frequency / resonance;
    if (!(frequency >= 0 && resonance > 0 && ratio < 1))
        return not_a_number;
    return inductance / (1 - ratio * ratio);
}

double apparent_resistance(double resistance, double frequency, double resonance)
{
    const double ratio = frequency / resonance;
    if (!(frequency >= 0 && resonance > 0 && ratio < 1))
        return not_a_number;
    const double detuning = 1 - ratio * ratio;
    return resistance / (detuning * detuning);
}

}  // namespace coil
