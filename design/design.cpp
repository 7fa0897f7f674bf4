#include "design.h"

#include <cstdio>

namespace design {

namespace {

// Reads numbers by "%lf" from `text` into `values` as fscanf reads a file:
// the first conversion that fails stops the reading, the rest keep 0.0.
void scan(const std::string& text, double* values, int count)
{
    const char* at = text.c_str();
    for (int i = 0; i < count; i++) {
        int used = 0;
        if (std::sscanf(at, "%lf%n", &values[i], &used) != 1)
            return;
        at += used;
    }
}

}  // namespace

tables parsetables(const std::string& coeff_text, const std::string& nagaoka_text)
{
    tables t{};
    scan(coeff_text, &t.coeff[0][0][0], 5 * 8 * 3);
    scan(nagaoka_text, &t.nagaoka[0][0], core::nagaoka_rows * 2);
    return t;
}

const char* formname(form f)
{
    switch (f) {
    case form::series_inductor_shunt_capacitor:
        return "series L at the element, shunt C at the transceiver";
    case form::series_capacitor_shunt_inductor:
        return "series C at the element, shunt L at the transceiver";
    case form::shunt_inductor_series_capacitor:
        return "shunt L across the element, series C to the transceiver";
    case form::shunt_capacitor_series_inductor:
        return "shunt C across the element, series L to the transceiver";
    }
    return "";
}

result design(const inputs&, const tables&)
{
    result out;
    out.error = "design: not available yet";
    return out;
}

}  // namespace design
