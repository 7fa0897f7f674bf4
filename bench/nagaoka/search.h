// Nagaoka's coefficient as the coil search of core::calmatch uses it, with
// the table in core::nagaoka, measured against the exact coefficient.
//
// The search itself is the instrument: a trial coil of 0.1 turn of 1 mm wire
// on a former sized for the ratio wanted is searched for with coil-only
// calmatch at ever closer inductances L. The search stops at that count
// exactly when the count's inductance is at least L, so the largest such L
// is the inductance that the search computed, from its own interpolated
// coefficient.
#ifndef LOMA_BENCH_NAGAOKA_SEARCH_H
#define LOMA_BENCH_NAGAOKA_SEARCH_H

namespace coilsearch {

// Reads a Nagaoka table file into core::nagaoka as the core's loader does
// (mode "rt", 42 pairs by "%lf%lf", entries not read keep their value).
// False when the file cannot be opened.
bool loadtable(const char* path);

struct probe {
    double diameter;    // a of the trial coil of 0.1 turn, m
    double length;      // its length as the search computes it, m
    double ratio;       // the ratio a / length that the search computed
    bool inside;        // false: at or above the last row, no inductance
    double inductance;  // what the search computed for the trial coil, H
    double exact;       // the same with the exact coefficient, H
    double error;       // |inductance / exact - 1|; infinite when not inside
};

// The trial coil of ratio `ratio` (> 0, finite) through the search.
// Changes core::L, core::T, core::uflg and core::pitch.
probe measure(double ratio);

struct worst {
    double error;  // largest relative error found
    double ratio;  // where
};

// Worst relative error over the ratios from `from` to below `to` (at most
// the last row): `samples` evenly spaced trial coils in every span of the
// table that meets the range, then a golden-section search around the worst
// of each span.
worst worsterror(double from, double to, int samples);

}  // namespace coilsearch

#endif  // LOMA_BENCH_NAGAOKA_SEARCH_H
