#!/bin/bash
# run_passthrough.sh RUN PASSTHROUGH.exe: feeds bytes through a Windows program
# started by tools/wine/run and checks that they come back unchanged, that
# standard error stays separate and that the exit status is the program's.
set -u
run=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# LF, CR LF, a lone CR, a NUL byte, no final line end.
printf 'first\nsecond\r\nthird\rfourth\0fifth' >"$work/input"
failures=0

for status in 0 3 255; do
    "$run" "$program" "$status" <"$work/input" >"$work/output" 2>"$work/error"
    got=$?
    if [ "$got" != "$status" ]; then
        echo "exit status $got, expected $status"
        failures=$((failures + 1))
    fi
    if ! cmp -s "$work/input" "$work/output"; then
        echo "standard output differs from the input (status $status):"
        od -c "$work/output" | head -n 5
        failures=$((failures + 1))
    fi
    if [ "$(cat "$work/error")" != "to standard error" ]; then
        echo "standard error is not the program's own (status $status):"
        od -c "$work/error" | head -n 5
        failures=$((failures + 1))
    fi
done

# Input that arrives through a pipe and output that leaves through one.
piped=$(printf 'piped\n' | "$run" "$program" 0 2>/dev/null | od -An -c | tr -s ' ')
if [ "$piped" != " p i p e d \n" ]; then
    echo "piped output: '$piped'"
    failures=$((failures + 1))
fi

# A program that crashes ends at once, with a failing status (the low byte of
# the exception code), instead of waiting in Wine's crash dialog.
"$run" "$program" crash </dev/null >/dev/null 2>"$work/error"
got=$?
if [ "$got" != 5 ]; then
    echo "a crash ended with status $got, expected 5"
    failures=$((failures + 1))
fi

[ "$failures" = 0 ] && echo "run passes input, output and exit status through"
exit $((failures > 0))
