#!/bin/sh
# Draws docs/impedance.png: R, X and X tan x of the element against its
# electrical length, x from 0.001 to 4.7 on a log axis, for three thicknesses
# K: NEC-2 (points), the shipped coeff.txt through calele (lines), the closed
# forms (dashed), and below x = 0.05 the short-monopole limit (thin lines)
# with NEC-2 run with segments shorter than its limit (crosses).
#   bench/accuracy/plot.sh [build directory, default build/native]
# Needs gnuplot (Debian: gnuplot-nox) and a built accuracy benchmark.
set -eu
source=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$source/build/native}
curves=$(mktemp)
trap 'rm -f "$curves"' EXIT
"$build/bench/accuracy/accuracy" --curves "$curves" > /dev/null
gnuplot <<PLOT
set terminal pngcairo size 1000,1500 font ",11"
set output "$source/docs/impedance.png"
set multiplot layout 3,1 title "Monopole over perfect ground: NEC-2 (points), coeff.txt through calele (lines), closed forms (dashed),\nshort-monopole limit (thin), NEC-2 with segments shorter than its limit (crosses)"
set xlabel "electrical length x (rad)"
set logscale x
set xrange [0.001:4.7]
set grid
set key top left
do for [threshold in "0.05 1.1 1.8 2.6 3.6"] {
    set arrow from threshold, graph 0 to threshold, graph 1 nohead dt 3 lc rgb "gray50"
}
# Three blocks of curves per thickness (accuracy --curves): NEC-2 points, the
# table and the closed forms, the limit with NEC-2 below x = 0.05.
thickness = "10 15 21"
colour = "#1f77b4 #d62728 #2ca02c"
nec(k) = 3 * (k - 1)
table(k) = 3 * (k - 1) + 1
limit(k) = 3 * (k - 1) + 2
set ylabel "R (ohm)"
set logscale y
set format y "%.0e"
set yrange [1e-6:20000]
plot for [k = 1:3] "$curves" index nec(k) using 1:2 with points pt 7 ps 0.4 lc rgb word(colour, k) title "K = ".word(thickness, k), \
     for [k = 1:3] "$curves" index table(k) using 1:2 with lines lw 2 lc rgb word(colour, k) notitle, \
     for [k = 1:3] "$curves" index limit(k) using 1:2 with lines lw 1 lc rgb word(colour, k) notitle, \
     for [k = 1:3] "$curves" index limit(k) using 1:4 with points pt 2 ps 0.5 lc rgb word(colour, k) notitle, \
     "$curves" index table(1) using 1:4 with lines dt 2 lw 2 lc rgb "black" title "40 pi^2 (l/lambda)^2"
set ylabel "X (ohm)"
unset logscale y
set format y "%g"
set yrange [-3000:3000]
plot for [k = 1:3] "$curves" index nec(k) using 1:3 with points pt 7 ps 0.4 lc rgb word(colour, k) title "K = ".word(thickness, k), \
     for [k = 1:3] "$curves" index table(k) using 1:3 with lines lw 2 lc rgb word(colour, k) notitle, \
     for [k = 1:3] "$curves" index table(k) using 1:5 with lines dt 2 lw 1.5 lc rgb word(colour, k) notitle, \
     NaN with lines dt 2 lw 1.5 lc rgb "black" title "-60 (ln(2l/a) - 1) cot x"
set ylabel "X tan x (ohm)"
set xrange [0.001:1.1]
set yrange [-900:0]
set key bottom left
plot for [k = 1:3] "$curves" index nec(k) using 1:4 with points pt 7 ps 0.4 lc rgb word(colour, k) title "K = ".word(thickness, k), \
     for [k = 1:3] "$curves" index table(k) using 1:6 with lines lw 2 lc rgb word(colour, k) notitle, \
     for [k = 1:3] "$curves" index limit(k) using 1:6 with lines lw 1 lc rgb word(colour, k) notitle, \
     for [k = 1:3] "$curves" index limit(k) using 1:7 with points pt 2 ps 0.5 lc rgb word(colour, k) notitle
unset multiplot
PLOT
echo "wrote $source/docs/impedance.png"
