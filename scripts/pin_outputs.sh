#!/usr/bin/env bash
# The pinned outputs of the example farms: every output file of each example
# farm (parameter, optional, report and summary files, ChartData.cdt and
# warning.msg), three years with every table, in metric and in English units,
# under tests/data/pinned/FARM/{metric,english}/. The date and time line of
# the reports is masked, so that the files depend on the model alone.
#
# The plausibility page (docs/plausibility.md, 25 years of each farm beside
# published bands) is written with them, so that its figures are the model's.
#
#   scripts/pin_outputs.sh            builds run_farm and plausibility_report
#                                     (build/test), rewrites tests/data/pinned
#                                     and docs/plausibility.md: run it when a
#                                     change is meant to move results, and
#                                     commit the diff with the change that
#                                     explains it
#   scripts/pin_outputs.sh --check RUN_FARM
#                                     runs the farms with RUN_FARM into a scratch
#                                     folder and compares every file byte for
#                                     byte with tests/data/pinned (the CTest test
#                                     pinned_outputs); exits 1 on a difference
#   scripts/pin_outputs.sh --check-page PLAUSIBILITY_REPORT
#                                     writes the page with PLAUSIBILITY_REPORT
#                                     into a scratch folder and compares it with
#                                     docs/plausibility.md (the CTest test
#                                     plausibility_page); exits 1 on a difference
#
# LC_ALL=C throughout: the report files follow the C runtime's locale.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
pinned="$root/tests/data/pinned"
page="$root/docs/plausibility.md"
usage='usage: scripts/pin_outputs.sh [--check RUN_FARM | --check-page PLAUSIBILITY_REPORT]'
years=3
export LC_ALL=C

# Runs every example farm in both units with RUN_FARM into DEST/FARM/UNITS.
write_outputs() {
  local run_farm="$1" dest="$2" farm name units flags
  for farm in "$root"/examples/*.frm; do
    name="$(basename "$farm" .frm)"
    for units in metric english; do
      flags=()
      [ "$units" = english ] && flags=(--english)
      mkdir -p "$dest/$name/$units"
      if ! "$run_farm" "$farm" --years "$years" --all-tables "${flags[@]}" \
          --dir "$dest/$name/$units" >"$dest/$name/$units.log" 2>&1; then
        echo "pin_outputs: $name ($units) did not run:" >&2
        cat "$dest/$name/$units.log" >&2
        return 1
      fi
      rm -f "$dest/$name/$units.log"
      # The one line that changes from run to run: "<tab>Date: ... Time: ...".
      sed -i -E 's/^(\tDate: ).*( Time: ).*$/\1MM\/DD\/YYYY DAY \2HH:MM:SS XM/' \
        "$dest/$name/$units"/*.PAR "$dest/$name/$units"/*.RPT 2>/dev/null || true
    done
  done
}

case "${1:-}" in
  "")
    # shellcheck source=scripts/deps.sh
    source "$root/scripts/deps.sh"
    cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1" -DFARM_BUILD_BENCH=ON >/dev/null
    cmake --build "$root/build/test" -j "$(farm_jobs)" --target run_farm plausibility_report
    fresh="$(mktemp -d)"
    trap 'rm -rf "$fresh"' EXIT
    write_outputs "$root/build/test/tests/tools/run_farm" "$fresh"
    rm -rf "$pinned"
    mkdir -p "$(dirname "$pinned")"
    cp -r "$fresh" "$pinned"
    echo "Rewrote $pinned; review the diff with: git diff --stat -- tests/data/pinned"
    "$root/build/test/tests/tools/plausibility_report" "$root/examples" "$page"
    echo "Rewrote $page; review the diff with: git diff -- docs/plausibility.md"
    ;;
  --check)
    [ $# -eq 2 ] || { echo "$usage" >&2; exit 2; }
    fresh="$(mktemp -d)"
    trap 'rm -rf "$fresh"' EXIT
    write_outputs "$2" "$fresh/run"
    if ! diff -r -q "$pinned" "$fresh/run" >"$fresh/differences"; then
      echo "The outputs differ from the pinned ones in tests/data/pinned:" >&2
      sed "s#$fresh/run#(this run)#g" "$fresh/differences" >&2
      # The first lines that differ, file by file, to show what moved.
      diff -r "$pinned" "$fresh/run" | head -60 >&2 || true
      echo "If the change is meant to move results, rewrite them with scripts/pin_outputs.sh" \
        "and commit the diff with the change." >&2
      exit 1
    fi
    echo "Every pinned output of the example farms is unchanged."
    ;;
  --check-page)
    [ $# -eq 2 ] || { echo "$usage" >&2; exit 2; }
    fresh="$(mktemp -d)"
    trap 'rm -rf "$fresh"' EXIT
    # A page written but with a figure outside its band that no reason
    # explains still shows its differences before the check fails.
    written=0
    "$2" "$root/examples" "$fresh/plausibility.md" || written=$?
    [ -f "$fresh/plausibility.md" ] || exit 1
    if ! diff -u "$page" "$fresh/plausibility.md" >"$fresh/differences"; then
      echo "docs/plausibility.md differs from the page the model's outputs give now:" >&2
      head -80 "$fresh/differences" >&2
      echo "Rewrite it with scripts/pin_outputs.sh (which rewrites the pinned outputs with it)" \
        "and commit it with the change that moved the figures." >&2
      exit 1
    fi
    [ "$written" -eq 0 ] || exit 1
    echo "The plausibility page holds the figures the model gives."
    ;;
  *)
    echo "$usage" >&2
    exit 2
    ;;
esac
