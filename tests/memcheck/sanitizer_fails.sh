#!/usr/bin/env bash
# Passes when the canary's fault is reported by a sanitizer and the report
# ends the program with a status that is not 0, as a test must fail then.
#
#   sanitizer_fails.sh CANARY FAULT
set -uo pipefail
output=$("$1" "$2" 2>&1)
status=$?
case $2 in
  heap-overflow) report='ERROR: AddressSanitizer: heap-buffer-overflow' ;;
  signed-overflow) report='runtime error: signed integer overflow' ;;
  leak) report='ERROR: LeakSanitizer: detected memory leaks' ;;
  *) echo "unknown fault $2"; exit 2 ;;
esac
if [[ $status -eq 0 ]]; then
  echo "the $2 ended with status 0:"; echo "$output"; exit 1
fi
if ! grep -qF "$report" <<<"$output"; then
  echo "no report \"$report\" (status $status):"; echo "$output"; exit 1
fi
echo "$2: status $status with \"$report\""
