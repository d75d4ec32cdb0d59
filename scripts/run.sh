#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the application on
# the bundled dairy farm and its weather file, in a writable data folder; a
# profile that names no farm yet is made to name that one.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
# shellcheck source=scripts/deps.sh
source scripts/deps.sh

farm_install_missing
cmake -S . -B build/release -G Ninja "${farm_release_options[@]}"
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
data="$(cd "$data" && pwd)"
for f in examples/*.frm examples/*.wth; do
  [ -e "$f" ] && [ ! -e "$data/$(basename "$f")" ] && cp "$f" "$data/"
done
cd "$data"
farm="$data/dairy_confined.frm"
# A first start finds no farm in the profile and asks for one although the
# command line loads the bundled dairy: let the profile name that farm,
# unless it already names one. Without it the application still starts.
"$root/scripts/seed_profile.sh" "$root/$(dirname "$app")" "$data" "$(basename "$farm")" ||
  echo "The profile was not changed; the application will ask for a farm file."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the application under a virtual X server (xvfb-run)."
  exec xvfb-run -a "$root/$app" "$farm"
fi
exec "$root/$app" "$farm"
