#!/usr/bin/env python3
"""Reference feed-point impedances of a monopole over perfect ground, by NEC-2.

Runs Debian's nec2c over a grid of electrical length x and thickness
K = 2 ln(4 l / d) and writes the points as CSV (default
data/reference/nec2-monopole.csv). Only this script needs nec2c; the fit, the
tests and the benchmark read the CSV.

    python3 tools/coeff/nec2-reference.py [output.csv]

Every point is an (l, d, f) that calele would be called with (metres, metres,
hertz); x and K are computed from them exactly as calele does (wavelength
300 / f * 1e6, 2 pi taken as 6.2831852), and nec2c gets the frequency that
gives the same electrical length with its own speed of light (299.8 m/us).

Model: one vertical wire from the ground up, "GE 1" and "GN 1" (perfect
ground), extended thin-wire kernel ("EK"), voltage source on the segment at
the ground. Segments: 20 along the element, or lambda/40 when that is
shorter, but never shorter than 3 radii. Each point is run a second time
with twice the segments (never shorter than 2 radii) so that the CSV shows
how far NEC-2 itself moves with the segmentation.

Columns: role ("fit": used by the fit; "check": held out, for the
benchmark), l, d, f, x, K, segments, R, X, then segments2, R2, X2 of the
second run. The grid alternates fit and check points like a chessboard.
"""

import math
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

LIGHT_NEC = 299.8       # speed of light in nec2c, m/us
LENGTH = 5.0            # element length of every point, m
X_FIRST, X_STEP, X_COUNT = 0.05, 0.025, 187  # 0.05 ... 4.7 rad
K_FIRST, K_STEP, K_COUNT = 9.0, 0.5, 35      # 9 ... 26


def core_x(l, f):
    lamb = (300 / f) * 1000000
    return (l * 6.2831852) / lamb


def core_k(l, d):
    return math.log((l * 4) / d) * 2


def segments(l, radius, wavelength):
    """Segment count of the main run and of the convergence run."""
    main = max(20, math.ceil(40 * l / wavelength))
    main = min(main, math.floor(l / (3 * radius)))
    second = min(2 * main, math.floor(l / (2 * radius)))
    if main < math.ceil(20 * l / wavelength):
        raise ValueError("element too thick for lambda/20 segments")
    return main, second


def run_nec(l, radius, count, frequencies_mhz, cards=()):
    """Impedances (R, X) at the base for each frequency, one nec2c deck;
    `cards` (for example loads) go in before the source."""
    deck = [
        "CM monopole over perfect ground, base-fed",
        "CE",
        "GW 1 %d 0 0 0 0 0 %.15g %.15g" % (count, l, radius),
        "GE 1",
        "GN 1",
        "EK",
        *cards,
        "EX 0 1 1 0 1.0 0.0",
    ]
    for frequency in frequencies_mhz:
        deck.append("FR 0 1 0 0 %.15g 0" % frequency)
        deck.append("XQ")
    deck.append("EN")
    with tempfile.TemporaryDirectory() as folder:
        deck_path = os.path.join(folder, "deck.nec")
        out_path = os.path.join(folder, "deck.out")
        with open(deck_path, "w") as out:
            out.write("\n".join(deck) + "\n")
        subprocess.run(["nec2c", "-i", deck_path, "-o", out_path],
                       check=True, capture_output=True)
        with open(out_path) as text:
            lines = text.read().splitlines()
    result = []
    for n, line in enumerate(lines):
        if "ANTENNA INPUT PARAMETERS" in line:
            fields = lines[n + 3].split()
            result.append((float(fields[6]), float(fields[7])))
    if len(result) != len(frequencies_mhz):
        raise RuntimeError("nec2c gave %d impedances for %d frequencies"
                           % (len(result), len(frequencies_mhz)))
    return result


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "..", "data", "reference", "nec2-monopole.csv")
    target = os.path.normpath(sys.argv[1] if len(sys.argv) > 1 else default)

    points = []
    for k_index in range(K_COUNT):
        k_grid = K_FIRST + K_STEP * k_index
        l = LENGTH
        d = (l * 4) / math.exp(k_grid / 2)
        for x_index in range(X_COUNT):
            x_grid = X_FIRST + X_STEP * x_index
            f = x_grid * 300e6 / (6.2831852 * l)
            x = core_x(l, f)
            points.append({
                "role": "fit" if (k_index + x_index) % 2 == 0 else "check",
                "l": l, "d": d, "f": f, "x": x, "K": core_k(l, d),
                "fnec": x * LIGHT_NEC / (2 * math.pi * l),
            })
            points[-1]["segments"], points[-1]["segments2"] = segments(
                l, d / 2, LIGHT_NEC / points[-1]["fnec"])

    # One deck per element and segment count.
    jobs = {}
    for n, p in enumerate(points):
        for run, key in ((0, "segments"), (1, "segments2")):
            jobs.setdefault((p["d"], p[key], run), []).append(n)

    def work(item):
        (d, count, run), members = item
        values = run_nec(LENGTH, d / 2, count, [points[n]["fnec"] for n in members])
        return run, members, values

    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        for run, members, values in pool.map(work, sorted(jobs.items())):
            for n, (r, x) in zip(members, values):
                points[n]["R2" if run else "R"] = r
                points[n]["X2" if run else "X"] = x

    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w") as out:
        out.write("role,l,d,f,x,K,segments,R,X,segments2,R2,X2\n")
        for p in points:
            out.write("%s,%.17g,%.17g,%.17g,%.17g,%.17g,%d,%.5e,%.5e,%d,%.5e,%.5e\n" % (
                p["role"], p["l"], p["d"], p["f"], p["x"], p["K"],
                p["segments"], p["R"], p["X"], p["segments2"], p["R2"], p["X2"]))
    print("%d points written to %s" % (len(points), target))


if __name__ == "__main__":
    main()
