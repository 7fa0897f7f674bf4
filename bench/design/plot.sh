#!/bin/sh
# Draws docs/efficiency.png: the efficiency of the recommended network against
# the element's length on 160, 80 and 40 m (1.85, 3.6 and 7.1 MHz) for three
# copper coils, a 10 mm element into 50 ohm over perfect ground and over 10
# ohm of ground loss, capacitor Q 1000.
#   bench/design/plot.sh [build directory, default build/native]
# Needs gnuplot (Debian: gnuplot-nox) and a built design_figures.
set -eu
source=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$source/build/native}
figures=$build/bench/design/design_figures
curves=$(mktemp -d)
trap 'rm -rf "$curves"' EXIT
# Lengths up to a quarter wave of each band.
for band in "1.85e6 40" "3.6e6 20" "7.1e6 10"; do
  set -- $band
  for former in "0.001 0.025" "0.0015 0.05" "0.0025 0.1"; do
    for ground in 0 10; do
      "$figures" efficiency "$1" $former "$ground" 0.5 "$2" 0.1 >"$curves/$1-${former#* }-$ground"
    done
  done
done
gnuplot <<PLOT
set terminal pngcairo size 1200,500 font ",10"
set output "$source/docs/efficiency.png"
set multiplot layout 1,3 title "Efficiency of the recommended network, 10 mm element into 50 ohm: perfect ground (lines), 10 ohm ground loss (dashed)"
set xlabel "element length (m)"
set ylabel "efficiency (%)"
set logscale x
set logscale y
set yrange [0.1:100]
set grid
set key bottom right
do for [band in "1.85e6 3.6e6 7.1e6"] {
  set title (band eq "1.85e6" ? "160 m, 1.85 MHz" : band eq "3.6e6" ? "80 m, 3.6 MHz" : "40 m, 7.1 MHz")
  set xrange [0.5:(band eq "1.85e6" ? 40 : band eq "3.6e6" ? 20 : 10)]
  plot "$curves/".band."-0.025-0" with lines lw 2 lc rgb "#1f77b4" title "1 mm wire on 25 mm", \
       "$curves/".band."-0.05-0" with lines lw 2 lc rgb "#d62728" title "1.5 mm wire on 50 mm", \
       "$curves/".band."-0.1-0" with lines lw 2 lc rgb "#2ca02c" title "2.5 mm wire on 100 mm", \
       "$curves/".band."-0.025-10" with lines dt 2 lw 2 lc rgb "#1f77b4" notitle, \
       "$curves/".band."-0.05-10" with lines dt 2 lw 2 lc rgb "#d62728" notitle, \
       "$curves/".band."-0.1-10" with lines dt 2 lw 2 lc rgb "#2ca02c" notitle
}
unset multiplot
PLOT
echo "wrote $source/docs/efficiency.png"
