#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the application on
# the bundled dairy farm and its weather file, in a writable data folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
# shellcheck source=scripts/deps.sh
source scripts/deps.sh

farm_install_missing
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFARM_BUILD_TESTS=OFF -DFARM_BUILD_BENCH=OFF
cmake --build build/release -j "$(farm_jobs)"

app="build/release/ui/farm_emissions"
if [ ! -x "$app" ]; then
  echo "Everything is built, but the desktop application is not built yet."
  exit 0
fi

# The application writes its reports into the current folder: give it a data
# folder of its own with copies of the bundled inputs.
data="${FARM_DATA_DIR:-$HOME/FarmEmissions}"
mkdir -p "$data"
for f in examples/*.frm examples/*.wth; do
  [ -e "$f" ] && [ ! -e "$data/$(basename "$f")" ] && cp "$f" "$data/"
done
cd "$data"
farm="$data/dairy_confined.frm"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the application under a virtual X server (xvfb-run)."
  exec xvfb-run -a "$root/$app" "$farm"
fi
exec "$root/$app" "$farm"
