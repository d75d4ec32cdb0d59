#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the application with
# the bundled farms and weather file in a writable data folder: on the first
# start (a profile that names no farm yet) on the bundled dairy farm, which
# the profile is made to name; afterwards on the farm the profile names, the
# one the user last worked on.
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
# The application starts on the farm its profile names. A first start finds
# none there: the profile is made to name the bundled dairy. A profile that
# names a farm is left as it is, so that the user's farm opens again (a farm
# named there that is gone makes the application ask for one). Only when the
# profile cannot be changed is the bundled dairy given on the command line.
farm_argument=()
if ! "$root/scripts/seed_profile.sh" "$root/$(dirname "$app")" "$data" "$(basename "$farm")"; then
  echo "The profile was not changed; the application will ask for a farm file."
  farm_argument=("$farm")
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the application under a virtual X server (xvfb-run)."
  exec xvfb-run -a "$root/$app" "${farm_argument[@]}"
fi
exec "$root/$app" "${farm_argument[@]}"
