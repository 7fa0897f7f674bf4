// Nagaoka's coefficient of a single-layer current-sheet solenoid, and the rows
// of "nagaoka.txt" that the coil search interpolates.
//
// The coefficient KN(u) of a coil of diameter D and length len, u = D / len,
// is the ratio of its inductance to that of a long solenoid of the same size:
//
//   KN = 4 / (3 pi k') [ (k'^2 / k^2) (K(k) - E(k)) + E(k) - k ],
//   k = D / sqrt(D^2 + len^2) = u / sqrt(1 + u^2),  k' = 1 / sqrt(1 + u^2),
//
// with K(k) and E(k) the complete elliptic integrals of the first and second
// kind of modulus k. KN(0) = 1, and KN falls towards 0 as the coil gets
// short.
#ifndef LOMA_TOOLS_NAGAOKA_SOLENOID_H
#define LOMA_TOOLS_NAGAOKA_SOLENOID_H

#include <array>
#include <string>

namespace solenoid {

// Nagaoka's coefficient for ratio = diameter / length, ratio >= 0 and finite.
// Relative error below 2e-15 up to a ratio of 100 and below 2e-13 up to 1000.
double coefficient(double ratio);

// Published values of the coefficient, to six decimals.
struct published_value {
    const char* name;
    double ratio;
    double coefficient;
};
constexpr std::array<published_value, 4> published{{
    {"square", 1.0, 0.688423},
    {"twice as wide as long", 2.0, 0.525510},
    {"ten times as wide as long", 10.0, 0.203324},
    {"a hundred times as wide as long", 100.0, 0.034960},
}};
// Half a unit in the sixth decimal.
constexpr double published_tolerance = 5e-7;

// Rows of the table: row 0 is (0, 1), the ratios rise strictly.
constexpr int rows = 42;
struct row {
    double ratio;
    double coefficient;
};
using table = std::array<row, rows>;

// Ratio of the last row. The coil search gives a trial count no inductance
// at or above it. Its shortest trial coil, 0.1 turn, is 1.1 wire diameters
// long, so with 100 here every count of every coil whose former is less than
// 110 wire diameters across is inside the table (0.5 mm wire on a 50 mm
// former: 100 wire diameters, first count at a ratio of 90.9, one turn at 50).
constexpr double top_ratio = 100.0;

// Coils that people wind have ratios from 0 to 50; over that range the
// interpolated coefficient must be within target_error of the true one.
constexpr double wound_ratio = 50.0;
constexpr double target_error = 0.002;

// The coefficient that the coil search takes from `rows` for a trial coil of
// ratio x >= 0: the straight line through the row before and the first row
// from row 1 on whose ratio is above x, evaluated from that row, in the
// search's own grouping. Returns false (and leaves beta alone) when x is at
// or above the ratio of row 41.
bool interpolate(const table& rows, double x, double& beta);

// Worst relative error of the interpolation over the spans of the table that
// meet [from, to), searched in each span; `where` receives the ratio.
double worsterror(const table& rows, double from, double to, double& where);

// The rows that give the smallest worst relative error of the interpolation
// from 0 to top_ratio: the interior ratios are placed so that every span has
// the same worst error, then rounded to six significant digits; each row
// holds the coefficient of its ratio, both as the file writes them and the
// loader reads them back. Deterministic.
table place();

// The table as the file holds it: 42 lines "ratio coefficient", the ratio
// with up to six significant digits, the coefficient with fifteen decimals.
std::string text(const table& rows);

}  // namespace solenoid

#endif  // LOMA_TOOLS_NAGAOKA_SOLENOID_H
