#!/usr/bin/python3
"""What the best table of calele's form can give the shortest elements.

calele computes Z = 30 K (A - jB) / (C + jD) with, in range 0 (x <= 1.1),
A = con0 / K + con1 / K^2, B = cos x + con2 / K + con3 / K^2,
C = sin x + con4 / K + con5 / K^2, D = con6 / K + con7 / K^2 and each con a
quadratic in x. Below x = 0.05 the resistance is a tiny part of |Z|
(3e-11 of it at x = 0.001), so R = 10 x^2 within 3 % needs, as x goes to 0:

- the constants of con4 to con7 to be zero (else X stays finite), and
- the x, x^2 and x^3 coefficients of A C - B D to be zero for every K, to
  1e-12, 1e-9 and 1e-6: twelve polynomial identities in u = 1 / K.

This script solves those identities with sympy. C's and B's values at x = 0
(1 + con4' u + con5' u^2 and 1 + con2 u + con3 u^2) must share a factor
1 + q u, so that X tan x tends to -30 K (1 + r u) / (1 + p u); eight of the 24
coefficients of range 0 stay free (p, q, r, f, w, w2, s, t2 below). It fits
those eight, tolerance-weighted least squares with Lawson's reweighting
towards the largest error, to the same points as tools/coeff's fit (range 0
and its overlap, K 9 to 26, wider tolerances outside K 9.5 to 22.5) and the
fit points of the short-monopole limit, from a start that a search from
random starts found, and prints the figures that the table would have.

    /usr/bin/python3 bench/accuracy/short-family.py [candidate-coeff.txt]

writes, when given a path, the candidate table: ranges 1 to 4 from
data/coeff.txt, range 0 from the fit. Needs python3-sympy, python3-numpy and
python3-scipy.
"""

import csv
import math
import os
import sys

import numpy as np
import sympy as sp
from scipy.optimize import least_squares

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "data")

# From a search of 160 random starts; the fit below polishes it.
START = [-1.8936, 0.032172, -4.4874, -0.028899, 0.32391, -0.63002, 0.56901, 0.12563]


def family():
    """The 24 coefficients of range 0 as functions of the eight free ones."""
    u, p, q, r, f, w, w2, s, t2 = sp.symbols("u p q r f w w2 s t2")
    s2, e, e2, h, h2, m, m2, t = sp.symbols("s2 e e2 h h2 m m2 t")
    # Taylor coefficients in x of A, B, C, D, each a polynomial in u.
    c1, b0 = (1 + p * u) * (1 + q * u), (1 + r * u) * (1 + q * u)
    a0, d1 = f * u * (1 + r * u), f * u * (1 + p * u)
    c2, b1 = w * u + w2 * u ** 2, s * u + s2 * u ** 2
    a1, d2 = e * u + e2 * u ** 2, h * u + h2 * u ** 2
    a2, b2 = m * u + m2 * u ** 2, sp.Rational(-1, 2) + t * u + t2 * u ** 2
    c3 = sp.Rational(-1, 6)
    # Order x of A C - B D vanishes by construction; orders x^2 and x^3:
    second = sp.expand(a0 * c2 + a1 * c1 - b0 * d2 - b1 * d1)
    (solution,) = sp.solve([second.coeff(u, k) for k in range(1, 5)], [s2, e2, h, h2], dict=True)
    third = sp.expand((a0 * c3 + a1 * c2 + a2 * c1 - b1 * d2 - b2 * d1).subs(solution))
    equations = [sp.numer(sp.together(third.coeff(u, k))) for k in range(1, 5)]
    (values,) = sp.linsolve(sp.linear_eq_to_matrix(equations, [m, m2, t, e]), [m, m2, t, e])
    later = dict(zip([m, m2, t, e], values))
    known = {name: value.subs(later) for name, value in solution.items()}
    known.update(later)
    # [term][power x^2, x, 1], as coeff.txt holds them.
    table = [m, e, f, m2, e2, f * r, t, s, r + q, t2, s2, r * q,
             w, p + q, 0, w2, p * q, 0, h, f, 0, h2, f * p, 0]
    table = [sp.sympify(c).subs(known) for c in table]
    return sp.lambdify([p, q, r, f, w, w2, s, t2], table, "numpy")


def model(c, x, K):
    c = np.asarray(c, dtype=float).reshape(8, 3)
    con = [(c[h, 0] * x) * x + c[h, 1] * x + c[h, 2] for h in range(8)]
    A = con[0] / K + con[1] / K / K
    B = np.cos(x) + con[2] / K + con[3] / K / K
    C = np.sin(x) + con[4] / K + con[5] / K / K
    D = con[6] / K + con[7] / K / K
    den = C * C + D * D
    return 30 * K * (A * C - B * D) / den, -30 * K * (A * D + B * C) / den


def points(role):
    rows = []
    for name in ("short-monopole.csv", "nec2-monopole.csv"):
        with open(os.path.join(DATA, "reference", name)) as text:
            rows += [row for row in csv.DictReader(text)]
    out = [(float(r["x"]), float(r["K"]), float(r["R"]), float(r["X"]), r["segments"] == "0")
           for r in rows if float(r["x"]) <= 1.16 and (role is None or r["role"] == role)]
    return [np.array(column) for column in zip(*out)]


def main():
    table_of = family()
    x, K, R, X, limit = points("fit")
    relax = np.where((K >= 9.5) & (K <= 22.5), 1.0, 3.0)
    magnitude = np.hypot(R, X)
    weight_r = np.where(limit, 1 / (0.03 * R), 1 / (relax * 0.10 * R))
    weight_x = np.where(limit, 1 / (0.01 * magnitude), 1 / (relax * 0.03 * magnitude))
    lawson = np.ones(2 * len(x))
    v = np.array(START)
    best = (math.inf, v)
    for _ in range(40):
        def residuals(values):
            r, xx = model(table_of(*values), x, K)
            out = np.concatenate([(r - R) * weight_r, (xx - X) * weight_x]) * np.sqrt(lawson)
            out[~np.isfinite(out)] = 1e6
            return out
        v = least_squares(residuals, v, method="lm", x_scale="jac", max_nfev=2000).x
        r, xx = model(table_of(*v), x, K)
        error = np.abs(np.concatenate([(r - R) * weight_r, (xx - X) * weight_x]))
        if error.max() < best[0]:
            best = (error.max(), v.copy())
        lawson = np.clip(lawson * np.sqrt(error / error.max() + 0.05), 0.1, 10)
        lawson *= len(lawson) / lawson.sum()
    c = np.array(table_of(*best[1]), dtype=float)
    print("free coefficients p q r f w w2 s t2:", " ".join("%.6g" % value for value in best[1]))

    x, K, R, X, limit = points(None)
    r, xx = model(c, x, K)
    error_r = np.abs(r - R) / R
    error_x = np.abs(xx - X) / np.hypot(R, X)
    print("every point; x band: |dR|/R median / worst, |dX|/|Z| median / worst (K 10 to 22) | worst (K 9 to 26)")
    for low, high in ((0, 0.003), (0.003, 0.01), (0.01, 0.03), (0.03, 0.05), (0.05, 0.3), (0.3, 1.1)):
        band = (x > low) & (x <= high)
        inner = band & (K >= 10 - 1e-9) & (K <= 22 + 1e-9)
        print("%5.3f-%5.3f  R %5.2f / %5.2f %%  X %5.2f / %5.2f %%  | R %5.2f %%  X %5.2f %%  refused %d" % (
            max(low, 0.001), high, 100 * np.median(error_r[inner]), 100 * error_r[inner].max(),
            100 * np.median(error_x[inner]), 100 * error_x[inner].max(),
            100 * error_r[band].max(), 100 * error_x[band].max(), np.sum(~(r[band] >= 0))))
    if len(sys.argv) > 1:
        with open(os.path.join(DATA, "coeff.txt")) as text:
            shipped = [float(value) for value in text.read().split()]
        candidate = list(c) + shipped[24:]
        with open(sys.argv[1], "w") as out:
            for n in range(0, 120, 3):
                out.write("%.12e %.12e %.12e\n" % tuple(candidate[n:n + 3]))
        print("candidate table written to", sys.argv[1])


if __name__ == "__main__":
    main()
