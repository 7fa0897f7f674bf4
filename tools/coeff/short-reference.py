#!/usr/bin/env python3
"""Reference feed-point impedances of electrically short monopoles, x < 0.05.

Below x = 0.05 rad NEC-2 can no longer be run within its own limits: with
segments longer than 1e-3 wavelength (and, with the extended kernel, longer
than 2 radii) an element of x = 0.05 gets at most 7 segments, and NEC-2's
resistance then moves by tens of per cent with the segment count. So the
reference of the shortest elements is the short-monopole limit, continued
from NEC-2 where NEC-2 is within its limits:

- R = 10 x^2 (x = k l): the radiation resistance of an electrically short
  element with its triangular current, the short dipole's 20 pi^2
  (2 l / lambda)^2 (Balanis, 2005, "Antenna theory: analysis and design",
  the short dipole) halved over perfect ground, that is 40 pi^2
  (l / lambda)^2. The stored NEC-2 points agree with it within 4.3 % from
  x = 0.05 to 0.125, K 9 to 26.
- X tan x: for each K a + b x^2 + c x^4, fitted by least squares to the
  NEC-2 points of data/reference/nec2-monopole.csv from x = 0 to 0.6 whose
  segments are longer than 1e-3 wavelength. X tan x of a thin monopole is
  even in x and tends, as x goes to 0, to a constant set by K (-30 (K - 2)
  in the closed form of the thin-wire theory); the fitted a is NEC-2's.

Each point is an (l, d, f) that calele would be called with, made as in
tools/coeff/nec2-reference.py (l = 5 m; x and K computed exactly as calele
does). The grid: x from 0.001 up to, but not including, 0.05, evenly spaced
in log x (35 points), K from 9 to 26 in steps of 0.5; fit and check points
alternate like a chessboard.

For comparison only, every point is also run through nec2c with the
segments of the main grid (20, never shorter than 3 radii), that is with
segments shorter than NEC-2's limit of 1e-3 wavelength; the benchmark shows
how far that lands from the limit.

Columns, as in nec2-monopole.csv: role, l, d, f, x, K, segments, R, X,
segments2, R2, X2. Here segments is 0 (R and X are the limit above, not a
NEC-2 run) and segments2, R2, X2 are the comparison run.

    python3 tools/coeff/short-reference.py [nec2-monopole.csv [output.csv]]

needs nec2c (Debian package nec2c); the defaults are the files in
data/reference/.
"""

import csv
import importlib.util
import math
import os
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
SPEC = importlib.util.spec_from_file_location(
    "nec2_reference", os.path.join(HERE, "nec2-reference.py"))
nec2 = importlib.util.module_from_spec(SPEC)
SPEC.loader.exec_module(nec2)

X_FIRST, X_LAST, X_COUNT = 0.001, 0.05, 35   # 0.001 <= x < 0.05
CONTINUATION_X = 0.6      # NEC-2 points used for X tan x: x up to this
SEGMENT_LIMIT = 1e-3      # shortest segment NEC-2 allows, in wavelengths


def continuation(rows):
    """Per K, the coefficients (a, b, c) of X tan x = a + b x^2 + c x^4."""
    by_k = {}
    for row in rows:
        x = float(row["x"])
        l = float(row["l"])
        wavelength = 6.2831852 * l / x
        if x > CONTINUATION_X or l / int(row["segments"]) <= SEGMENT_LIMIT * wavelength:
            continue
        by_k.setdefault(round(float(row["K"]), 6), []).append(
            (x, float(row["X"]) * math.tan(x)))
    fits = {}
    for k, points in by_k.items():
        # Normal equations of three unknowns; the columns are 1, x^2, x^4.
        n = [[0.0] * 3 for _ in range(3)]
        v = [0.0] * 3
        for x, y in points:
            column = (1.0, x * x, x ** 4)
            for i in range(3):
                v[i] += column[i] * y
                for j in range(3):
                    n[i][j] += column[i] * column[j]
        fits[k] = solve3(n, v)
    return fits


def solve3(n, v):
    """Gaussian elimination with partial pivoting, 3 x 3."""
    a = [row[:] + [v[i]] for i, row in enumerate(n)]
    for c in range(3):
        pivot = max(range(c, 3), key=lambda r: abs(a[r][c]))
        a[c], a[pivot] = a[pivot], a[c]
        for r in range(c + 1, 3):
            factor = a[r][c] / a[c][c]
            for k in range(c, 4):
                a[r][k] -= factor * a[c][k]
    out = [0.0] * 3
    for c in (2, 1, 0):
        out[c] = (a[c][3] - sum(a[c][k] * out[k] for k in range(c + 1, 3))) / a[c][c]
    return out


def main():
    default_nec = os.path.join(HERE, "..", "..", "data", "reference", "nec2-monopole.csv")
    source = os.path.normpath(sys.argv[1] if len(sys.argv) > 1 else default_nec)
    default_out = os.path.join(os.path.dirname(source), "short-monopole.csv")
    target = os.path.normpath(sys.argv[2] if len(sys.argv) > 2 else default_out)

    with open(source) as text:
        fits = continuation(list(csv.DictReader(text)))

    points = []
    for k_index in range(nec2.K_COUNT):
        k_grid = nec2.K_FIRST + nec2.K_STEP * k_index
        a, b, c = fits[round(k_grid, 6)]
        l = nec2.LENGTH
        d = (l * 4) / math.exp(k_grid / 2)
        for x_index in range(X_COUNT):
            x_grid = X_FIRST * (X_LAST / X_FIRST) ** (x_index / X_COUNT)
            f = x_grid * 300e6 / (6.2831852 * l)
            x = nec2.core_x(l, f)
            p = {
                "role": "fit" if (k_index + x_index) % 2 == 0 else "check",
                "l": l, "d": d, "f": f, "x": x, "K": nec2.core_k(l, d),
                "segments": 0,
                "R": 10 * x * x,
                "X": (a + b * x * x + c * x ** 4) / math.tan(x),
                "fnec": x * nec2.LIGHT_NEC / (2 * math.pi * l),
            }
            # The main grid's segments, as nec2-reference.py gives them (the
            # element, not the wavelength, sets them here).
            p["segments2"] = nec2.segments(l, d / 2, nec2.LIGHT_NEC / p["fnec"])[0]
            points.append(p)

    jobs = {}
    for n, p in enumerate(points):
        jobs.setdefault((p["d"], p["segments2"]), []).append(n)

    def work(item):
        (d, count), members = item
        return members, nec2.run_nec(nec2.LENGTH, d / 2, count,
                                     [points[n]["fnec"] for n in members])

    with ThreadPoolExecutor(max_workers=min(6, os.cpu_count() or 4)) as pool:
        for members, values in pool.map(work, sorted(jobs.items())):
            for n, (r, x) in zip(members, values):
                points[n]["R2"], points[n]["X2"] = r, x

    nec2.write(target, points)

if __name__ == "__main__":
    main()
