#!/usr/bin/env bash
# Runs loma under valgrind memcheck on the dialogue's paths: a full report,
# a warning, each failure line, replies that are not numbers, and the coil
# search that runs to its bound. Fails on any memory error or leak, or when
# loma does not end with status 0.
#
#   memcheck.sh VALGRIND LOMA TABLES SHIPPED_COEFF
set -euo pipefail
valgrind=$1 loma=$2 tables=$3 shipped=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | coeff.txt (file, or - for none) | nagaoka.txt | standard input
cases=(
  "report|$tables/unit-coeff.txt|$tables/tenths-nagaoka.txt|2.5 10 7.1 50 1.2 50"
  "shipped table|$shipped|$tables/tenths-nagaoka.txt|2.5 10 7.1 50 1.2 50"
  "warning|$tables/unit-coeff.txt|$tables/tenths-nagaoka.txt|12 10 7.1 50 1 20"
  "no coeff.txt|-|$tables/tenths-nagaoka.txt|2.5 10 7.1 50 1.2 50"
  "no nagaoka.txt|$tables/unit-coeff.txt|-|2.5 10 7.1 50 1.2 50"
  "element error|$tables/unit-coeff.txt|$tables/tenths-nagaoka.txt|2.5 10 0 50 1.2 50"
  "matching error|$tables/unit-coeff.txt|$tables/tenths-nagaoka.txt|2.5 10 7.1 50 0 50"
  "coil search to its bound|$tables/unit-coeff.txt|$tables/tenths-nagaoka.txt|2.5 10 7.1 50 1.2 0"
  "a word|$tables/unit-coeff.txt|$tables/tenths-nagaoka.txt|2.5 ten 7.1 50 1.2 50"
  "infinity|$tables/unit-coeff.txt|$tables/tenths-nagaoka.txt|2.5 10 inf 50 1.2 50"
  "end of input|$tables/unit-coeff.txt|$tables/tenths-nagaoka.txt|2.5 10 7.1"
)
failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name coeff nagaoka input <<<"$entry"
  folder=$work/${name// /-}
  mkdir -p "$folder"
  [[ $coeff == - ]] || cp "$coeff" "$folder/coeff.txt"
  [[ $nagaoka == - ]] || cp "$nagaoka" "$folder/nagaoka.txt"
  status=0
  (cd "$folder" && printf '%s\n' "$input" |
    "$valgrind" --quiet --error-exitcode=99 --leak-check=full --show-leak-kinds=all \
      --errors-for-leak-kinds=all --log-file="$folder/valgrind.log" "$loma" >"$folder/output" 2>&1) || status=$?
  if [[ $status -ne 0 || -s $folder/valgrind.log || ! -s $folder/output ]]; then
    echo "FAIL $name: status $status"
    cat "$folder/valgrind.log"
    failed=1
  else
    echo "ok   $name"
  fi
done
exit $failed
