// The coil library against published measurements of single-layer coils.
//
//   coil_bench [folder]     default: bench/coil of the source tree
//
// Reads the measured data in the folder (each file names its source):
//   measured-q.csv            Q of wound coils: the library's Q (its AC
//                             resistance, the inductance of the current
//                             sheet with Nagaoka's exact coefficient, and
//                             the apparent values from its self-capacitance)
//   medhurst-resistance.csv   Medhurst's measured resistance ratios: each
//                             figure inside his table against what the
//                             library's linear interpolation makes of its
//                             neighbours, i.e. the error of the model
//                             between his points (Q goes as 1 / R)
//   medhurst-capacitance.csv  Medhurst's H: the same between his rows, and
//                             his fitted formula against every row
//   self-resonance.csv        measured self-resonance of bare coils: the
//                             capacitance it implies against the library's
// and prints every comparison, then the median and the worst difference of
// each set. Exit status 1 when a file cannot be read or an aim is missed:
// Q median 10 %, worst 25 %; capacitance 10 %.
#include "coil.h"
#include "solenoid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double mu0 = 4e-7 * pi;

// The lines of a CSV file after its comments and its header, split at commas.
using table = std::vector<std::vector<std::string>>;

bool read_csv(const std::string& path, table& header_and_rows)
{
    std::ifstream file(path);
    if (!file)
        return false;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::stringstream split(line);
        std::string field;
        while (std::getline(split, field, ','))
            fields.push_back(field);
        header_and_rows.push_back(fields);
    }
    return header_and_rows.size() > 1;
}

double number(const std::string& text)
{
    return std::stod(text);
}

// Relative differences of one comparison set, printed as median and worst.
struct differences {
    const char* name;
    std::vector<double> values;

    void add(double predicted, double measured)
    {
        values.push_back((predicted - measured) / measured);
    }

    double median() const
    {
        std::vector<double> sorted;
        for (double v : values)
            sorted.push_back(std::fabs(v));
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }

    double worst() const
    {
        double most = 0;
        for (double v : values)
            most = std::max(most, std::fabs(v));
        return most;
    }

    void print() const
    {
        std::printf("%-52s %3zu points  median %5.1f %%  worst %5.1f %%\n", name, values.size(), 100 * median(),
                    100 * worst());
    }
};

// Inductance of the current sheet of the coil, H: mu0 pi D^2 N^2 KN / (4 l)
// with Nagaoka's coefficient KN of D / l.
double sheet_inductance(const coil::solenoid& c)
{
    const double ratio = c.coil_diameter / c.length;
    return mu0 * pi * c.coil_diameter * c.coil_diameter * c.turns * c.turns * solenoid::coefficient(ratio) /
           (4 * c.length);
}

// Bare diameter of American wire gauge n, m.
double awg_diameter(double gauge)
{
    return 0.127e-3 * std::pow(92.0, (36 - gauge) / 39);
}

void measured_q(const table& rows, differences& q)
{
    std::printf("Q of wound coils (measured-q.csv)\n");
    std::printf("  %-24s %10s %10s %10s %8s %8s %7s\n", "coil", "L uH", "R ohm", "SRF MHz", "Q", "meas.", "diff");
    for (std::size_t i = 1; i < rows.size(); i++) {
        const std::vector<std::string>& r = rows[i];
        const double turns = number(r[1]);
        const coil::solenoid c{turns, number(r[2]), number(r[3]), turns * number(r[4])};
        const double f = number(r[5]);
        const double inductance = sheet_inductance(c);
        const double resistance = coil::ac_resistance(c, f, coil::conductor::copper);
        const double resonance = coil::self_resonance(inductance, coil::self_capacitance(c));
        const double apparent = coil::quality(coil::apparent_inductance(inductance, f, resonance), f,
                                              coil::apparent_resistance(resistance, f, resonance));
        q.add(apparent, number(r[6]));
        std::printf("  %-24s %10.1f %10.3f %10.3f %8.0f %8.0f %+6.1f%%\n", r[0].c_str(), inductance * 1e6, resistance,
                    resonance / 1e6, apparent, number(r[6]), 100 * q.values.back());
    }
}

// Each figure inside a row or column of a table against the straight line
// through its two neighbours.
void between_points(const std::vector<double>& axis, const std::vector<double>& measured, differences& d)
{
    for (std::size_t i = 1; i + 1 < axis.size(); i++) {
        const double s = (axis[i] - axis[i - 1]) / (axis[i + 1] - axis[i - 1]);
        d.add(measured[i - 1] + (measured[i + 1] - measured[i - 1]) * s, measured[i]);
    }
}

void medhurst_resistance(const table& rows, differences& d)
{
    std::vector<double> ratios;  // wire diameter / pitch of the columns
    for (std::size_t j = 1; j < rows[0].size(); j++)
        ratios.push_back(number(rows[0][j]));
    std::vector<double> lengths;
    std::vector<std::vector<double>> factor;
    for (std::size_t i = 1; i < rows.size(); i++) {
        lengths.push_back(number(rows[i][0]));
        factor.emplace_back();
        for (std::size_t j = 1; j < rows[i].size(); j++)
            factor.back().push_back(number(rows[i][j]));
    }
    for (const std::vector<double>& row : factor)
        between_points(ratios, row, d);
    for (std::size_t j = 0; j < ratios.size(); j++) {
        std::vector<double> column;
        for (const std::vector<double>& row : factor)
            column.push_back(row[j]);
        between_points(lengths, column, d);
    }
    // And the library reads the table as he printed it.
    for (std::size_t i = 0; i < lengths.size(); i++)
        for (std::size_t j = 0; j < ratios.size(); j++)
            if (coil::proximity_factor(lengths[i], ratios[j]) != factor[i][j])
                std::printf("  the library's factor at %g, %g is %g, Medhurst's %g\n", lengths[i], ratios[j],
                            coil::proximity_factor(lengths[i], ratios[j]), factor[i][j]);
}

void medhurst_capacitance(const table& rows, differences& between, differences& formula)
{
    std::vector<double> lengths, h;
    for (std::size_t i = 1; i < rows.size(); i++) {
        lengths.push_back(number(rows[i][0]));
        h.push_back(number(rows[i][1]));
        formula.add(0.1126 * lengths.back() + 0.08 + 0.27 / std::sqrt(lengths.back()), h.back());
        if (coil::medhurst_h(lengths.back()) != h.back())
            std::printf("  the library's H at %g is %g, Medhurst's %g\n", lengths.back(),
                        coil::medhurst_h(lengths.back()), h.back());
    }
    between_points(lengths, h, between);
}

void self_resonance(const table& rows, differences& d)
{
    std::printf("Self-capacitance from measured self-resonance (self-resonance.csv)\n");
    std::printf("  %-26s %6s %10s %10s %10s %7s\n", "coil", "l/D", "L mH", "C pF", "meas. pF", "diff");
    for (std::size_t i = 1; i < rows.size(); i++) {
        const std::vector<std::string>& r = rows[i];
        const coil::solenoid c{number(r[1]), awg_diameter(number(r[2])), number(r[3]), number(r[4])};
        const double inductance = sheet_inductance(c);
        const double omega = 2 * pi * number(r[5]);
        const double measured = 1 / (omega * omega * inductance);
        const double predicted = coil::self_capacitance(c);
        d.add(predicted, measured);
        std::printf("  %-26s %6.2f %10.3f %10.2f %10.2f %+6.1f%%\n", r[0].c_str(), c.length / c.coil_diameter,
                    inductance * 1e3, predicted * 1e12, measured * 1e12, 100 * d.values.back());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : LOMA_COIL_BENCH_DATA;
    table q_rows, resistance_rows, capacitance_rows, resonance_rows;
    for (auto [name, rows] :
         {std::pair{"measured-q.csv", &q_rows}, std::pair{"medhurst-resistance.csv", &resistance_rows},
          std::pair{"medhurst-capacitance.csv", &capacitance_rows}, std::pair{"self-resonance.csv", &resonance_rows}}) {
        if (!read_csv(folder + "/" + name, *rows)) {
            std::fprintf(stderr, "coil_bench: cannot read %s/%s\n", folder.c_str(), name);
            return 1;
        }
    }

    differences q{"Q of wound coils", {}};
    differences resistance{"Medhurst's resistance ratios between his points", {}};
    differences capacitance_between{"Medhurst's H between his rows", {}};
    differences capacitance_formula{"Medhurst's formula for H against his rows", {}};
    differences resonance{"self-capacitance from measured self-resonance", {}};
    measured_q(q_rows, q);
    medhurst_resistance(resistance_rows, resistance);
    medhurst_capacitance(capacitance_rows, capacitance_between, capacitance_formula);
    self_resonance(resonance_rows, resonance);

    std::printf("\n");
    for (const differences* d : {&q, &resistance, &capacitance_between, &capacitance_formula, &resonance})
        d->print();
    const bool q_met =
        q.median() <= 0.10 && q.worst() <= 0.25 && resistance.median() <= 0.10 && resistance.worst() <= 0.25;
    const bool capacitance_met = capacitance_between.worst() <= 0.10 && resonance.worst() <= 0.10;
    std::printf("aims: Q median 10 %%, worst 25 %%: %s; capacitance 10 %%: %s\n", q_met ? "met" : "missed",
                capacitance_met ? "met" : "missed");
    return q_met && capacitance_met ? 0 : 1;
}
