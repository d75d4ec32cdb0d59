#!/usr/bin/env bash
# Takes the documentation's screenshots (docs/main_window.png,
# docs/run_dialog.png, docs/report_print_preview.png, docs/input_selection.png,
# docs/report_tables.png,
# docs/about_box.png, docs/bar_graph.png, docs/footprint_*.png, the herd
# sheet's pages docs/herd_sheet_*.png with its breed, management and diet
# dialogs, the feed sheet's pages docs/feed_sheet_*.png with its dialogs and
# the silo pictures, the manure sheet's pages docs/manure_sheet_*.png with its
# dialogs and its help page docs/help_manure_sheet.png, the daily hydrogen
# sulfide plot docs/daily_plot.png and its print preview
# docs/daily_plot_preview.png) of the application on the bundled farms, in a
# virtual X server. The pictures replace those in docs/ only when every one
# of them was taken; otherwise the script says which were not and exits with
# a non-zero status, leaving docs/ as it was.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
# shellcheck source=scripts/deps.sh
source scripts/deps.sh

farm_install_missing
cmake -S . -B build/screenshots -G Ninja -DCMAKE_BUILD_TYPE=Release -DFARM_BUILD_BENCH=OFF
cmake --build build/screenshots -j "$(farm_jobs)" --target ui_screenshots

pictures="$(mktemp -d)"
trap 'rm -rf "$pictures"' EXIT
# The program exits by itself when it has taken its pictures (in seconds);
# the time limit only stops a program that hangs.
status=0
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
  timeout -k 10 300 build/screenshots/tests/ui/ui_screenshots "$pictures" \
  "$root/examples/dairy_confined.frm" || status=$?
if [ "$status" -ne 0 ]; then
  [ "$status" -eq 124 ] && echo "The screenshot program did not finish within 300 s." >&2
  echo "Screenshots failed (status $status); docs/ is unchanged." >&2
  exit 1
fi
cp "$pictures"/*.png docs/
echo "Took $(find "$pictures" -name '*.png' | wc -l) screenshots into docs/."
