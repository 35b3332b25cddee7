#!/bin/bash
# The bot's runs behind the report chart, all into one data folder: levels 1 to 12 twice each, once
# more with a pause, and three parked starts that the clock or the police end.
# With CHART.png, then draws the report's chart of them there, compressed for the gallery.
# usage: docs/screenshots/report-runs.sh build/release/app/vortrel DATA_DIR [CHART.png]
set -u
bin=$1 dir=$2 chart=${3:-} here=$(dirname "$0")
mkdir -p "$dir"
for l in 0 1 2 3 4 5 6 7 8 9 10 11; do
  for v in 0 2; do "$bin" --headless --data-dir "$dir" --level $l --vehicle $v --bot >/dev/null; done
  "$bin" --headless --data-dir "$dir" --level $l --vehicle 1 --bot --input "$here/report-pause.script" >/dev/null
done
for l in 0 3 6; do
  "$bin" --headless --data-dir "$dir" --level $l --vehicle 0 --input "$here/../../tests/reliability/data/caught.script" >/dev/null
done
if [ -n "$chart" ]; then
  "$bin" report "$dir" --png "$chart" >/dev/null && "$here/../../tools/docs/shrink-png.sh" "$chart"
fi
