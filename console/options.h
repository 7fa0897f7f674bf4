// The command line of loma: what a user asks for, in SI units, and the
// parser that turns the arguments into it.
//
// Every figure is held in SI (m, Hz, ohm, H, W) whatever unit it is typed in;
// the unit of each option is in its help text and in docs/loma.1.
#ifndef LOMA_CONSOLE_OPTIONS_H
#define LOMA_CONSOLE_OPTIONS_H

#include <string>
#include <vector>

namespace cli {

// What the design is made from.
enum class mode {
    full,      // element, network and coil: --length --diameter --frequency --wire --coil
    matching,  // network and coil from a typed element impedance: --resistance --reactance ...
    coilonly,  // the coil of a typed inductance: --inductance --wire --coil
};

enum class format { text, json, csv };

enum class conductor { copper, aluminium, silver };

// One design, as the options give it. A figure that the mode does not read
// keeps its default.
struct request {
    cli::mode mode = mode::full;
    double length = 0;      // element length, m; > 0
    double diameter = 0;    // element diameter, m; > 0
    double frequency = 0;   // design frequency, Hz; > 0
    double impedance = 50;  // transceiver output impedance, ohm; > 0
    double resistance = 0;  // element resistance (matching only), ohm
    double reactance = 0;   // element reactance (matching only), ohm
    double inductance = 0;  // inductance to wind (coil only), H; > 0
    double wire = 0;        // wire diameter, m; > 0 (typed in mm or as a gauge)
    double coil = 0;        // coil (former) diameter, m; > 0
    double gap = 0;         // gap between turns, wire diameters; >= 0
    cli::conductor conductor = conductor::copper;
    double ground_loss = 0;     // ground loss resistance, ohm; >= 0
    double capacitor_q = 1000;  // quality factor of the capacitor; > 0
    double power = 100;         // transmitter power, W; > 0
    bool sweep_given = false;   // --sweep typed: a CSV then has a row per frequency
    double sweep_from = 0;      // first frequency of the sweep, Hz (0: 2 % below the design)
    double sweep_to = 0;        // last frequency of the sweep, Hz (0: 2 % above the design)
    double sweep_step = 0;      // step of the sweep, Hz (0: 1001 points)
    cli::format format = format::text;
    std::string plot;   // file for the SVG plot of the SWR; "" none
    std::string batch;  // CSV file of designs, one a row; "" none
};

// What the parser made of the arguments.
struct parsed {
    enum { run, help, version, usage_error } action = run;
    cli::request request;
    std::string text;  // help: the help text; version: the version line; usage_error: the message
};

// Parses the arguments after the program's name. Never throws; a usage error
// names the option and the value it was given.
parsed parse(const std::vector<std::string>& arguments);

// The one line of usage printed after a usage error.
extern const char* const usage_line;

// The option names that a batch file's header may use (without "--").
const std::vector<std::string>& batch_columns();

}  // namespace cli

#endif  // LOMA_CONSOLE_OPTIONS_H
