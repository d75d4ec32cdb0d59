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
# virtual X server.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
# shellcheck source=scripts/deps.sh
source scripts/deps.sh

farm_install_missing
cmake -S . -B build/screenshots -G Ninja -DCMAKE_BUILD_TYPE=Release -DFARM_BUILD_BENCH=OFF
cmake --build build/screenshots -j "$(farm_jobs)" --target ui_screenshots
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
  build/screenshots/tests/ui/ui_screenshots "$root/docs" "$root/examples/dairy_confined.frm"
