// The designs of the page from its figures as typed, as JSON text.
//
// The page converts nothing: it hands over the figures in the units they are
// typed in, and the conversions to SI are the core's own, so that a design
// in the browser is the native one to the bit.
#include "figures.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "design.h"
#include "loma.h"
#include "report.h"

namespace web {

namespace {

using json = nlohmann::json;

// The figures of one design, as typed.
struct figures {
    int mode;           // 0 full design, 1 matching only, 2 coil only
    double length;      // element length, m
    double diameter;    // element diameter, mm
    double frequency;   // MHz
    double impedance;   // transceiver output impedance, ohm
    double wire;        // wire diameter, mm
    double coil;        // coil diameter, mm
    double resistance;  // element resistance, ohm (matching only)
    double reactance;   // element reactance, ohm (matching only)
    double inductance;  // uH (coil only)
    int gap;            // gap between turns, wire diameters
    coil::conductor conductor;
    double ground_loss;  // ohm
    double capacitor_q;
    double power;  // W
};

double number(const json& query, const char* name, double fallback = 0.0)
{
    const auto it = query.find(name);
    return it != query.end() && it->is_number() ? it->get<double>() : fallback;
}

// The conductor by the name the page and the command line give it; copper
// when the name is not one of them.
coil::conductor conductor(const json& query)
{
    const auto it = query.find("conductor");
    if (it != query.end() && *it == "aluminium")
        return coil::conductor::aluminium;
    if (it != query.end() && *it == "silver")
        return coil::conductor::silver;
    return coil::conductor::copper;
}

// The figures of the query; false when the mode or the gap is not one that
// wloma can have (a mode 0 to 2, a gap that fits its 16 bits).
bool read(const json& query, figures& in)
{
    const double mode = number(query, "mode");
    const double gap = number(query, "gap");
    if (!(mode == 0.0 || mode == 1.0 || mode == 2.0) || !(gap >= -32768.0 && gap <= 32767.0 && gap == std::floor(gap)))
        return false;
    in.mode = static_cast<int>(mode);
    in.gap = static_cast<int>(gap);
    in.length = number(query, "length");
    in.diameter = number(query, "diameter");
    in.frequency = number(query, "frequency");
    in.impedance = number(query, "impedance");
    in.wire = number(query, "wire");
    in.coil = number(query, "coil");
    in.resistance = number(query, "resistance");
    in.reactance = number(query, "reactance");
    in.inductance = number(query, "inductance");
    const design::inputs defaults;
    in.conductor = conductor(query);
    in.ground_loss = number(query, "ground_loss", defaults.ground_loss);
    in.capacitor_q = number(query, "capacitor_q", defaults.capacitor_q);
    in.power = number(query, "power", defaults.power);
    return true;
}

json refusal(const char* message)
{
    return json{{"ok", false}, {"message", message}};
}

// wloma's Calculate command without its windows: the same tests in the same
// order, the same messages, the core's windows variant.
json classic(const figures& in)
{
    const double l = core::tosi(in.length, core::unit::none);
    const double d = core::tosi(in.diameter, core::unit::milli);
    const double f = core::tosi(in.frequency, core::unit::mega);
    const double R = core::tosi(in.impedance, core::unit::none);
    const double wd = core::tosi(in.wire, core::unit::milli);
    const double a = core::tosi(in.coil, core::unit::milli);
    const bool network = in.mode == 0 || in.mode == 1;

    core::uflg = static_cast<std::int16_t>(in.mode);
    core::pitch = static_cast<std::int16_t>(in.gap);
    if (in.mode == 1)
        core::eleimp =
            core::imp{core::tosi(in.resistance, core::unit::none), core::tosi(in.reactance, core::unit::none)};
    if (in.mode == 2)
        core::L = core::tosi(in.inductance, core::unit::micro);

    const char* message = core::calculation(l, d, f, R, wd, a);
    if (message != nullptr)
        return refusal(message);

    json result{{"ok", true}, {"turns", core::T}};
    if (network) {
        const core::netcheck check = core::checknetwork(R, core::flg);
        result["r"] = core::eleimp.r;
        result["X"] = core::eleimp.X;
        result["C"] = core::C;
        result["L"] = core::L;
        result["form"] = core::flg;
        result["mismatch"] = core::mismatch(check, R);
    }
    return result;
}

// The complete design: the same figures in SI by the core's conversions.
design::inputs designinputs(const figures& in)
{
    design::inputs out;
    out.use = in.mode == 0 ? design::mode::full : in.mode == 1 ? design::mode::matching : design::mode::coil;
    out.length = core::tosi(in.length, core::unit::none);
    out.diameter = core::tosi(in.diameter, core::unit::milli);
    out.frequency = core::tosi(in.frequency, core::unit::mega);
    out.impedance = core::tosi(in.impedance, core::unit::none);
    out.wire_diameter = core::tosi(in.wire, core::unit::milli);
    out.coil_diameter = core::tosi(in.coil, core::unit::milli);
    out.resistance = core::tosi(in.resistance, core::unit::none);
    out.reactance = core::tosi(in.reactance, core::unit::none);
    out.inductance = core::tosi(in.inductance, core::unit::micro);
    out.pitch = in.gap;
    out.conductor = in.conductor;
    out.ground_loss = in.ground_loss;
    out.capacitor_q = in.capacitor_q;
    out.power = in.power;
    return out;
}

// The complete design as the command line writes it in JSON, with the sweep.
json complete(const figures& in)
{
    const design::inputs inputs = designinputs(in);
    const design::result result = design::design(inputs, design::coretables());
    if (!result.error.empty())
        return json{{"error", result.error}};
    return report::object(inputs, result, true);
}

}  // namespace

std::string designjson(const char* text)
{
    const json query = json::parse(text, nullptr, false);
    json result;
    figures in{};
    if (!query.is_object() || !read(query, in))
        result["error"] = "the figures are not a design: a JSON object with a mode 0 to 2 and a whole gap";
    else
        result = {{"classic", classic(in)}, {"design", complete(in)}};
    return result.dump();
}

}  // namespace web
