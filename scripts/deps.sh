# Shared by run.sh and test.sh: installs with apt-get whatever the build needs
# and the machine lacks (as root, non-interactive).
# shellcheck shell=bash

farm_packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-charts-dev qt6-multimedia-dev qt6-svg-dev libqt6opengl6-dev
  qt6-qpa-plugins libgl-dev
  locales xvfb xauth libx11-dev libxtst-dev
  clang libclang-rt-14-dev
  ccache
  poppler-utils
  # The user-interface tests run under three sets of fonts (tests/ui/CMakeLists.txt).
  fontconfig fonts-dejavu-core fonts-liberation fonts-liberation2 fonts-urw-base35
)

farm_install_missing() {
  local missing=()
  local p
  for p in "${farm_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# The tests check that files read the same under a decimal-comma locale.
farm_ensure_german_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
  fi
}

# The clang of the fuzz targets: the Debian 12 one by its versioned name,
# else whatever "clang++" is.
farm_clang() {
  if command -v clang++-14 >/dev/null 2>&1; then echo clang++-14; else echo clang++; fi
}

farm_jobs() {
  if [ -n "${FARM_JOBS:-}" ]; then echo "$FARM_JOBS"; else nproc 2>/dev/null || echo 2; fi
}

# The configuration of the Release build in build/release that scripts/run.sh
# starts the application from (scripts/test.sh --readme builds it too).
# shellcheck disable=SC2034
farm_release_options=(-DCMAKE_BUILD_TYPE=Release -DFARM_BUILD_TESTS=OFF -DFARM_BUILD_BENCH=OFF)
