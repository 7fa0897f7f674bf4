#!/usr/bin/env python3
"""The SWR band of a designed network against NEC-2 (nec2c).

For each element below, the design library (through design_figures) designs
the recommended network, series coil at the element and shunt capacitor at
the transceiver, with the coil's and the capacitor's losses, and gives its
2:1 SWR bandwidth from the impedance table. NEC-2 then models the same
element (one vertical wire over perfect ground, "GN 1", extended thin-wire
kernel, segments as tools/coeff/nec2-reference.py chooses them) with the
designed inductance and the coil's loss resistance plus the ground loss as a
series lumped load on the base segment ("LD 0"), over a sweep around the
design frequency. The shunt capacitor is computed from the NEC-2 impedance at
the design frequency (it cancels the susceptance there, with the designed
capacitor's loss), and the SWR into R follows from the NEC-2 impedance at each
frequency. The table's reactance is a few ohm off NEC-2's, which leaves that
model slightly mismatched at the centre; so a second NEC-2 model takes both
parts from the design library's matching mode on NEC-2's own impedance at the
design frequency, and isolates how the element's impedance moves with
frequency. The bandwidths are compared as fractions of the design frequency
(nec2c's speed of light is 299.8 m/us against the core's 300).

    /usr/bin/python3 bench/design/nec2-band.py [build/native/bench/design/design_figures]

Prints a table, one row per element: the design's 2:1 bandwidth, then for
each NEC-2 model its bandwidth, the difference, its lowest SWR and how far
the design's band sits from NEC-2's (centre against centre, in per cent of
NEC-2's bandwidth).
"""

import importlib.util
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.normpath(os.path.join(HERE, "..", ".."))
LIGHT_NEC = 299.8

spec = importlib.util.spec_from_file_location(
    "reference", os.path.join(TOP, "tools", "coeff", "nec2-reference.py"))
reference = importlib.util.module_from_spec(spec)
spec.loader.exec_module(reference)

# length m, diameter m, frequency Hz, wire m, former m, R ohm, ground loss ohm
ELEMENTS = [
    ("1.2 m whip, 3.6 MHz", 1.2, 0.01, 3.6e6, 0.001, 0.05, 50, 0),
    ("2.5 m, 7.1 MHz, 5 ohm ground", 2.5, 0.01, 7.1e6, 0.0012, 0.05, 50, 5),
    ("10 m, 3.6 MHz, 10 ohm ground", 10, 0.02, 3.6e6, 0.002, 0.1, 50, 10),
    ("15 m, 1.85 MHz, 15 ohm ground", 15, 0.03, 1.85e6, 0.002, 0.1, 50, 15),
    ("3 m, 14.2 MHz, 2 ohm ground", 3, 0.02, 14.2e6, 0.002, 0.05, 50, 2),
]


def nec_frequency(f, length):
    """The frequency at which nec2c sees the electrical length calele sees at f."""
    x = reference.core_x(length, f)
    return x * LIGHT_NEC / (2 * math.pi * length) * 1e6


def run_nec(length, radius, frequencies, load):
    """Base impedances of the element with the series load (R ohm, L henry)."""
    wavelength = LIGHT_NEC / (frequencies[len(frequencies) // 2] / 1e6)
    count, _ = reference.segments(length, radius, wavelength)
    values = reference.run_nec(length, radius, count, [f / 1e6 for f in frequencies],
                               ["LD 0 1 1 1 %.15g %.15g 0" % load])
    return [complex(r, x) for r, x in values]


def band_edges(frequencies, swr, centre):
    """The frequencies around `centre` where the SWR crosses 2, interpolated."""
    k = min(range(len(frequencies)), key=lambda i: abs(frequencies[i] - centre))
    if swr[k] > 2:
        return None
    low = high = None
    for i in range(k, 0, -1):
        if swr[i - 1] > 2:
            t = (2 - swr[i]) / (swr[i - 1] - swr[i])
            low = frequencies[i] + t * (frequencies[i - 1] - frequencies[i])
            break
    for i in range(k, len(frequencies) - 1):
        if swr[i + 1] > 2:
            t = (2 - swr[i]) / (swr[i + 1] - swr[i])
            high = frequencies[i] + t * (frequencies[i + 1] - frequencies[i])
            break
    return (low, high) if low is not None and high is not None else None


def design(figures, mode, a, b, f, wire, former, R, ground):
    """The recommended network: form, L, C, coil loss, capacitor loss, bandwidth, bounded."""
    line = subprocess.run(
        [figures, "network", mode] + [repr(v) for v in (a, b, f, wire, former, R, ground)],
        check=True, capture_output=True, text=True).stdout.split()
    return int(line[0]), *map(float, line[1:8]), line[8] == "1"


def nec_band(length, diameter, f, R, ground, inductance, coil_loss, capacitor_loss, capacitance, span_hz, shunt_c):
    """NEC-2's 2:1 band edges (scaled to the core's frequency) and lowest SWR;
    shunt_c None: the capacitor that cancels the susceptance at the centre."""
    centre = nec_frequency(f, length)
    span = span_hz / f * centre
    frequencies = [centre - span + 2 * span * k / 400 for k in range(401)]
    loaded = run_nec(length, diameter / 2, frequencies, (coil_loss + ground, inductance))
    omega = 2 * math.pi * centre
    q = 1 / (capacitor_loss * omega * capacitance)
    if shunt_c is None:
        shunt_c = -(1 / loaded[200]).imag / omega
    swr = []
    for fk, z in zip(frequencies, loaded):
        reactance = -1 / (2 * math.pi * fk * shunt_c)
        zin = 1 / (1 / z + 1 / complex(abs(reactance) / q, reactance))
        g = abs((zin - R) / (zin + R))
        swr.append((1 + g) / (1 - g) if g < 1 else math.inf)
    edges = band_edges(frequencies, swr, centre)
    if edges is None:
        return None, min(swr)
    return ((edges[0] - centre) / centre * f + f, (edges[1] - centre) / centre * f + f), min(swr)


def main():
    figures = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        TOP, "build", "native", "bench", "design", "design_figures")
    print("| element | design: 2:1 bandwidth | NEC-2, designed coil: bandwidth, difference, lowest SWR, "
          "shift of the band | NEC-2, network on its impedance: the same |")
    print("|---|---|---|---|")
    worst = [0, 0]
    for name, length, diameter, f, wire, former, R, ground in ELEMENTS:
        form, inductance, capacitance, coil_loss, capacitor_loss, bandwidth, low, high, bounded = design(
            figures, "full", length, diameter, f, wire, former, R, ground)
        if form != 0 or not bounded:
            raise RuntimeError("%s: not a series coil with a bounded band" % name)
        cells = []
        # The designed coil, the shunt capacitor from NEC-2's impedance.
        models = [(inductance, coil_loss, capacitor_loss, capacitance, None)]
        # Both parts designed on NEC-2's impedance at the design frequency.
        bare = run_nec(length, diameter / 2, [nec_frequency(f, length)], (0, 0))[0]
        m = design(figures, "matching", bare.real, bare.imag, f, wire, former, R, ground)
        if m[0] != 0:
            raise RuntimeError("%s: NEC-2's impedance gives another form" % name)
        models.append((m[1], m[3], m[4], m[2], m[2]))
        for n, (L, coil, capacitor, C, shunt) in enumerate(models):
            edges, lowest = nec_band(length, diameter, f, R, ground, L, coil, capacitor, C, 1.5 * bandwidth, shunt)
            if edges is None:
                cells.append("no 2:1 band, %.3g" % lowest)
                worst[n] = math.inf
                continue
            nec = edges[1] - edges[0]
            difference = (bandwidth - nec) / nec * 100
            worst[n] = max(worst[n], abs(difference))
            # How far the design's band sits from NEC-2's, in its widths.
            shift = ((low + high) / 2 - (edges[0] + edges[1]) / 2) / nec * 100
            cells.append("%.4g kHz, %+.1f %%, %.3g, %+.0f %%" % (nec / 1e3, difference, lowest, shift))
        print("| %s | %.4g kHz | %s |" % (name, bandwidth / 1e3, " | ".join(cells)))
    print("worst difference: %.1f %% (designed coil), %.1f %% (network on NEC-2's impedance)" % tuple(worst))


if __name__ == "__main__":
    main()
