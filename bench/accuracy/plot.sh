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
set ylabel "R (ohm)"
set logscale y
set format y "%.0e"
set yrange [1e-6:20000]
plot "$curves" index 0 using 1:2 with points pt 7 ps 0.4 lc rgb "#1f77b4" title "K = 10", \
     "$curves" index 1 using 1:2 with lines lw 2 lc rgb "#1f77b4" notitle, \
     "$curves" index 2 using 1:2 with lines lw 1 lc rgb "#1f77b4" notitle, \
     "$curves" index 2 using 1:4 with points pt 2 ps 0.5 lc rgb "#1f77b4" notitle, \
     "$curves" index 3 using 1:2 with points pt 7 ps 0.4 lc rgb "#d62728" title "K = 15", \
     "$curves" index 4 using 1:2 with lines lw 2 lc rgb "#d62728" notitle, \
     "$curves" index 5 using 1:2 with lines lw 1 lc rgb "#d62728" notitle, \
     "$curves" index 5 using 1:4 with points pt 2 ps 0.5 lc rgb "#d62728" notitle, \
     "$curves" index 6 using 1:2 with points pt 7 ps 0.4 lc rgb "#2ca02c" title "K = 21", \
     "$curves" index 7 using 1:2 with lines lw 2 lc rgb "#2ca02c" notitle, \
     "$curves" index 8 using 1:2 with lines lw 1 lc rgb "#2ca02c" notitle, \
     "$curves" index 8 using 1:4 with points pt 2 ps 0.5 lc rgb "#2ca02c" notitle, \
     "$curves" index 1 using 1:4 with lines dt 2 lw 2 lc rgb "black" title "40 pi^2 (l/lambda)^2"
set ylabel "X (ohm)"
unset logscale y
set format y "%g"
set yrange [-3000:3000]
set key top left
plot "$curves" index 0 using 1:3 with points pt 7 ps 0.4 lc rgb "#1f77b4" title "K = 10", \
     "$curves" index 1 using 1:3 with lines lw 2 lc rgb "#1f77b4" notitle, \
     "$curves" index 1 using 1:5 with lines dt 2 lw 1.5 lc rgb "#1f77b4" notitle, \
     "$curves" index 3 using 1:3 with points pt 7 ps 0.4 lc rgb "#d62728" title "K = 15", \
     "$curves" index 4 using 1:3 with lines lw 2 lc rgb "#d62728" notitle, \
     "$curves" index 4 using 1:5 with lines dt 2 lw 1.5 lc rgb "#d62728" notitle, \
     "$curves" index 6 using 1:3 with points pt 7 ps 0.4 lc rgb "#2ca02c" title "K = 21", \
     "$curves" index 7 using 1:3 with lines lw 2 lc rgb "#2ca02c" notitle, \
     "$curves" index 7 using 1:5 with lines dt 2 lw 1.5 lc rgb "#2ca02c" notitle, \
     NaN with lines dt 2 lw 1.5 lc rgb "black" title "-60 (ln(2l/a) - 1) cot x"
set ylabel "X tan x (ohm)"
set xrange [0.001:1.1]
set yrange [-900:0]
set key bottom left
plot "$curves" index 0 using 1:4 with points pt 7 ps 0.4 lc rgb "#1f77b4" title "K = 10", \
     "$curves" index 1 using 1:6 with lines lw 2 lc rgb "#1f77b4" notitle, \
     "$curves" index 2 using 1:6 with lines lw 1 lc rgb "#1f77b4" notitle, \
     "$curves" index 2 using 1:7 with points pt 2 ps 0.5 lc rgb "#1f77b4" notitle, \
     "$curves" index 3 using 1:4 with points pt 7 ps 0.4 lc rgb "#d62728" title "K = 15", \
     "$curves" index 4 using 1:6 with lines lw 2 lc rgb "#d62728" notitle, \
     "$curves" index 5 using 1:6 with lines lw 1 lc rgb "#d62728" notitle, \
     "$curves" index 5 using 1:7 with points pt 2 ps 0.5 lc rgb "#d62728" notitle, \
     "$curves" index 6 using 1:4 with points pt 7 ps 0.4 lc rgb "#2ca02c" title "K = 21", \
     "$curves" index 7 using 1:6 with lines lw 2 lc rgb "#2ca02c" notitle, \
     "$curves" index 8 using 1:6 with lines lw 1 lc rgb "#2ca02c" notitle, \
     "$curves" index 8 using 1:7 with points pt 2 ps 0.5 lc rgb "#2ca02c" notitle
unset multiplot
PLOT
echo "wrote $source/docs/impedance.png"
