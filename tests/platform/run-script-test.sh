#!/usr/bin/env bash
# make run with no display: the picture it saves shows the main frame with the
# show, not the splash that comes first.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$top"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shot="$work/run.png"
env -u DISPLAY QUIVANE_RUN_SHOT="$shot" QUIVANE_RUN_WAIT=120 QUIVANE_RUN_KEEP_SERVER=1 timeout 240 \
  tools/run docs/example-show.qvs >"$work/log" 2>&1
status=$?
cat "$work/log"
fail() {
  echo "FAILED: $1"
  exit 1
}
((status == 0)) || fail "tools/run ended with $status"
grep -q '^The main frame shows\.$' "$work/log" || fail "the run did not wait for the main frame"
[[ -s "$shot" ]] || fail "no picture was saved"
[[ "$(identify -format '%wx%h' "$shot")" == 1280x1024 ]] || fail "the picture is not the screen"
# The splash alone covers an eighth of the black screen; the main frame with
# its show covers far more.
covered=$(convert "$shot" -fill white +opaque black -colorspace gray -format '%[fx:mean]' info:)
awk -v c="$covered" 'BEGIN { exit !(c > 0.3) }' || fail "only $covered of the screen is covered"
echo "1 passed, 0 failed"
