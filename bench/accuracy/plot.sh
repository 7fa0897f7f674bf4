#!/bin/sh
# Draws docs/impedance.png: R and X of the element against its electrical
# length for three thicknesses K, from NEC-2 (points), from the shipped
# coeff.txt through calele (lines) and from the closed forms (dashed).
#   bench/accuracy/plot.sh [build directory, default build/native]
# Needs gnuplot (Debian: gnuplot-nox) and a built accuracy benchmark.
set -eu
source=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$source/build/native}
curves=$(mktemp)
trap 'rm -f "$curves"' EXIT
"$build/bench/accuracy/accuracy" --curves "$curves" > /dev/null
gnuplot <<PLOT
set terminal pngcairo size 1000,1100 font ",11"
set output "$source/docs/impedance.png"
set multiplot layout 2,1 title "Monopole over perfect ground: NEC-2 (points), coeff.txt through calele (lines), closed forms (dashed)"
set xlabel "electrical length x (rad)"
set xrange [0.05:4.7]
set grid
set key top left
set arrow from 1.1, graph 0 to 1.1, graph 1 nohead dt 3 lc rgb "gray50"
set arrow from 1.8, graph 0 to 1.8, graph 1 nohead dt 3 lc rgb "gray50"
set arrow from 2.6, graph 0 to 2.6, graph 1 nohead dt 3 lc rgb "gray50"
set arrow from 3.6, graph 0 to 3.6, graph 1 nohead dt 3 lc rgb "gray50"
set ylabel "R (ohm)"
set logscale y
set yrange [0.01:20000]
plot "$curves" index 0 using 1:2 with points pt 7 ps 0.4 lc rgb "#1f77b4" title "K = 10", \
     "$curves" index 1 using 1:2 with lines lw 2 lc rgb "#1f77b4" notitle, \
     "$curves" index 2 using 1:2 with points pt 7 ps 0.4 lc rgb "#d62728" title "K = 15", \
     "$curves" index 3 using 1:2 with lines lw 2 lc rgb "#d62728" notitle, \
     "$curves" index 4 using 1:2 with points pt 7 ps 0.4 lc rgb "#2ca02c" title "K = 21", \
     "$curves" index 5 using 1:2 with lines lw 2 lc rgb "#2ca02c" notitle, \
     "$curves" index 1 using 1:4 with lines dt 2 lw 2 lc rgb "black" title "40 pi^2 (l/lambda)^2"
set ylabel "X (ohm)"
unset logscale y
set yrange [-3000:3000]
set key bottom right
plot "$curves" index 0 using 1:3 with points pt 7 ps 0.4 lc rgb "#1f77b4" title "K = 10", \
     "$curves" index 1 using 1:3 with lines lw 2 lc rgb "#1f77b4" notitle, \
     "$curves" index 1 using 1:5 with lines dt 2 lw 1.5 lc rgb "#1f77b4" notitle, \
     "$curves" index 2 using 1:3 with points pt 7 ps 0.4 lc rgb "#d62728" title "K = 15", \
     "$curves" index 3 using 1:3 with lines lw 2 lc rgb "#d62728" notitle, \
     "$curves" index 3 using 1:5 with lines dt 2 lw 1.5 lc rgb "#d62728" notitle, \
     "$curves" index 4 using 1:3 with points pt 7 ps 0.4 lc rgb "#2ca02c" title "K = 21", \
     "$curves" index 5 using 1:3 with lines lw 2 lc rgb "#2ca02c" notitle, \
     "$curves" index 5 using 1:5 with lines dt 2 lw 1.5 lc rgb "#2ca02c" notitle, \
     NaN with lines dt 2 lw 1.5 lc rgb "black" title "-60 (ln(2l/a) - 1) cot x"
unset multiplot
PLOT
echo "wrote $source/docs/impedance.png"
