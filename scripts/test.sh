#!/usr/bin/env bash
# Installs what is missing, builds and runs every test with CTest.
#   scripts/test.sh              the normal build (optimised, assertions on)
#   scripts/test.sh --sanitize   the address and undefined-behaviour build
#   scripts/test.sh --fuzz       the file readers' fuzz targets (clang), each
#                                for FARM_FUZZ_SECONDS (default 15) seconds
#   scripts/test.sh --readme     the commands of every shell block of the
#                                README and the pages in docs/, as the pages
#                                give them, but the blocks a page marks as not
#                                run here (scripts/check_pages.sh), with the
#                                Release benchmarks of --bench built for them,
#                                and the Release build
#                                of scripts/run.sh, which is started three
#                                times in a virtual X server (a first start,
#                                a start that saves the farm elsewhere with
#                                Save Farm File and has its weather file
#                                copied beside it, and a start after it that
#                                runs the farm with Calculate)
# Every build fails on a compiler warning in the project's own sources.
#   scripts/test.sh --all        all four, one after the other
# The normal and --all runs first check that every merge after the history's
# base only merges (scripts/check_merges.sh), which needs no build.
#   scripts/test.sh --bench      the Release benchmarks in build/bench, then
#                                the speed table of docs/development.md
#                                measured with them
# FARM_JOBS limits the parallel build and test jobs (default: every core).
# Exits non-zero when anything fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
# shellcheck source=scripts/deps.sh
source scripts/deps.sh

mode=normal
for arg in "$@"; do
  case "$arg" in
    --sanitize) mode=sanitize ;;
    --fuzz) mode=fuzz ;;
    --readme) mode=readme ;;
    --all) mode=all ;;
    --bench) mode=bench ;;
    *) echo "usage: scripts/test.sh [--sanitize|--fuzz|--readme|--all|--bench]" >&2; exit 2 ;;
  esac
done

farm_install_missing
farm_ensure_german_locale

export QT_QPA_PLATFORM=offscreen
export LC_ALL=C
jobs="$(farm_jobs)"

# Every build compiles through ccache, with the paths it hashes taken relative
# to this clone's root: the five build trees share what they compile alike,
# and a later run in another clone on this machine finds it again.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
compiler_cache=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

build_tree() {
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja "${compiler_cache[@]}" "$@"
  cmake --build "$dir" -j "$jobs"
}

run_suite() {
  build_tree "$@"
  (cd "$1" && ctest --output-on-failure -j "$jobs" --timeout 900)
}

# Every build here fails on a compiler warning in the project's own sources.
strict=-DFARM_WARNINGS_AS_ERRORS=ON
# The normal build: optimised, but with assertions (table bounds) left on.
normal_build=(build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1" -DFARM_BUILD_BENCH=ON "$strict")
# The Release benchmarks of the speed table (docs/development.md), and its
# command line.
bench_build=(build/bench -DCMAKE_BUILD_TYPE=Release -DFARM_BUILD_UI=OFF -DFARM_BUILD_TESTS=OFF
  -DFARM_BUILD_BENCH=ON "$strict")
# The Release build of the application that scripts/run.sh makes.
release_build=(build/release "${farm_release_options[@]}" "$strict")
speed_table=(taskset -c 0 build/bench/bench/farm_bench '--benchmark_filter=WholeRun/.*/25'
  --benchmark_repetitions=9)

# Runs the commands of the shell blocks of the README and of the pages in
# docs/ as the pages give them (scripts/check_pages.sh: each page's blocks
# from a scratch copy of the clone's root, the blocks a page marks as not run
# here left out and named), then starts the application three times.
check_readme() {
  build_tree "${normal_build[@]}"
  build_tree "${bench_build[@]}"
  build_tree "${release_build[@]}"
  scripts/check_pages.sh README.md docs/*.md
  check_run_script
  echo "Every shell block of README.md and docs/ that runs here ran, and the application started three times."
}

# scripts/run.sh as a user meets it, in a virtual X server with a home, a
# profile and a data folder of its own; each start ends by closing the
# application's window, after which the application has written into its
# profile the farm it had. The first start opens the bundled dairy; on the
# second the user saves it into a folder of its own with Input > Save Farm
# File, typed as a user types it, and answers Yes when the application offers
# to copy the farm's weather file beside it; the profile then names the saved
# farm. The third start opens that farm and runs it from within the program
# (Calculate, Determine Emissions with the run dialog's settings), which
# writes its summary report beside the farm, and leaves the farm in the
# profile.
check_run_script() {
  local scratch
  scratch="$(mktemp -d)"
  local profile="$scratch/config/Kelbrin Software/Ostravin.conf"
  local saved="$scratch/my_farms"
  mkdir -p "$(dirname "$profile")" "$scratch/home" "$saved"
  # A profile without a farm (and without the start-up sound): a first start.
  printf '[VELK%%20Simulation]\nSoundCtrl=1\n' >"$profile"
  start_run_script "$scratch" || { rm -rf "$scratch"; return 1; }
  expect_profile_farm "$profile" "$scratch/FarmEmissions/" dairy_confined.frm || { rm -rf "$scratch"; return 1; }
  # Alt+I, A: Input > Save Farm File; the name typed into its Save As dialog.
  # The folder has no weather file: the question over the main window (titled
  # as it is) offers to copy it there, and Return takes its default, Yes.
  start_run_script "$scratch" alt+i a "window:Save As" "text:$saved/my_farm.frm" Return "dialog:Ostravin" Return ||
    { rm -rf "$scratch"; return 1; }
  [ -f "$saved/my_farm.frm" ] || { echo "Save Farm File wrote no my_farm.frm" >&2; rm -rf "$scratch"; return 1; }
  [ -f "$saved/dairy_region.wth" ] ||
    { echo "Save Farm File did not copy the weather file dairy_region.wth beside the farm" >&2; rm -rf "$scratch"; return 1; }
  expect_profile_farm "$profile" "$saved/" my_farm.frm || { rm -rf "$scratch"; return 1; }
  # Alt+C: Calculate. Its run dialog opens with the focus on the output name;
  # seven fields back (shift+Tab: the weather file, Location, the farm, the
  # years line, Cancel, Show Output) is Determine Emissions, which the space
  # bar presses: the run with the dialog's settings. Its bar graph window, of
  # the application's first run, shows once the run has finished.
  start_run_script "$scratch" alt+c "dialog:Determine Emissions" shift+Tab shift+Tab shift+Tab shift+Tab \
    shift+Tab shift+Tab shift+Tab space \
    "window:Annual Emissions per Cow: This Run Only (No Comparable Previous Run)" ||
    { rm -rf "$scratch"; return 1; }
  [ -s "$saved/confined.SMR" ] ||
    { echo "Calculate wrote no summary report confined.SMR beside the farm" >&2; ls -l "$saved" >&2; rm -rf "$scratch"; return 1; }
  expect_profile_farm "$profile" "$saved/" my_farm.frm || { rm -rf "$scratch"; return 1; }
  rm -rf "$scratch"
}

# Starts scripts/run.sh with the home, profile and data folder of SCRATCH in
# a virtual X server, types the keys given after SCRATCH into the
# application's window (tests/tools/type_keys: its steps), and closes the
# window (and the message a save leaves) once it is shown.
start_run_script() {
  local scratch="$1"
  shift
  echo "+ scripts/run.sh (profile: $(grep -s '^FarmFile=' "$scratch/config/Kelbrin Software/Ostravin.conf" ||
    echo 'no farm'))${*:+, keys: $*}"
  # The inner script gets its log, the closing and the typing program and the
  # keys as arguments.
  # shellcheck disable=SC2016
  if ! env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" \
    FARM_DATA_DIR="$scratch/FarmEmissions" FARM_JOBS="$jobs" QT_QPA_PLATFORM=xcb \
    timeout -k 10 900 xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
      log="$1" close="$2" type="$3"
      shift 3
      scripts/run.sh >"$log" 2>&1 &
      started=$!
      if { [ $# -gt 0 ] && ! "$type" Ostravin 300 "$@"; } || ! "$close" Ostravin 300; then
        kill "$started" 2>/dev/null
        wait "$started"
        exit 1
      fi
      wait "$started"' run_script "$scratch/run.log" build/test/tests/tools/close_window \
    build/test/tests/tools/type_keys "$@"; then
    cat "$scratch/run.log"
    echo "scripts/run.sh did not start the application, or it did not close" >&2
    return 1
  fi
}

# Fails unless PROFILE names FARM in FOLDER as the farm to start on.
expect_profile_farm() {
  local profile="$1" folder="$2" farm="$3"
  if ! grep -qFx "DataDir=$folder" "$profile" || ! grep -qFx "FarmFile=$farm" "$profile"; then
    echo "After scripts/run.sh the profile should name $folder$farm; it holds:" >&2
    cat "$profile" >&2
    return 1
  fi
}

if [ "$mode" = normal ] || [ "$mode" = all ]; then
  scripts/check_merges.sh
  run_suite "${normal_build[@]}"
fi
if [ "$mode" = sanitize ] || [ "$mode" = all ]; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DFARM_SANITIZE=ON -DFARM_BUILD_BENCH=OFF "$strict"
fi
if [ "$mode" = fuzz ] || [ "$mode" = all ]; then
  # Each fuzz target starts from the bundled files it reads (a chart data file
  # is written first) and the inputs that once made it fail (fuzz/corpus),
  # and runs for a bounded time; a crash leaves its input in build/fuzz.
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER="$(farm_clang)" "${compiler_cache[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DFARM_BUILD_FUZZ=ON -DFARM_BUILD_UI=OFF -DFARM_BUILD_TESTS=OFF -DFARM_BUILD_BENCH=OFF "$strict"
  cmake --build build/fuzz -j "$jobs" --target farm_file_fuzz weather_file_fuzz message_file_fuzz \
    chart_data_fuzz make_chart_seed
  seeds=build/fuzz/seeds
  rm -rf "$seeds"
  mkdir -p "$seeds"/farm_file "$seeds"/weather_file "$seeds"/message_file "$seeds"/chart_data
  cp examples/*.frm "$seeds"/farm_file/
  cp examples/dairy_region_31.wth examples/southern_pasture.wth "$seeds"/weather_file/
  cp examples/Ostravin.err "$seeds"/message_file/
  build/fuzz/fuzz/make_chart_seed "$seeds"/chart_data/ChartData.cdt
  for target in farm_file weather_file message_file chart_data; do
    [ -d "fuzz/corpus/$target" ] && cp "fuzz/corpus/$target"/* "$seeds/$target"/ 2>/dev/null || true
    echo "Fuzzing the $target reader for ${FARM_FUZZ_SECONDS:-15} s"
    log="build/fuzz/${target}.log"
    if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      build/fuzz/fuzz/${target}_fuzz -max_total_time="${FARM_FUZZ_SECONDS:-15}" -print_final_stats=1 \
      -artifact_prefix="build/fuzz/${target}-" "$seeds/$target" >"$log" 2>&1; then
      tail -n 60 "$log"
      echo "The $target fuzz target failed; its input is in build/fuzz/${target}-*" >&2
      exit 1
    fi
    grep -E "^Done|stat::number_of_executed_units" "$log" || true
  done
fi
if [ "$mode" = readme ] || [ "$mode" = all ]; then
  check_readme
fi
if [ "$mode" = bench ]; then
  build_tree "${bench_build[@]}"
  echo "+ ${speed_table[*]}"
  "${speed_table[@]}"
fi
