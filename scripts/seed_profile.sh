#!/usr/bin/env bash
# Makes the application's profile name a farm for its first start: when the
# profile names no farm file, it is set to name FARM_FILE in DATA_FOLDER, with
# PROGRAM_FOLDER as the program folder, so that the first window shows that
# farm instead of asking for one. A profile that names a farm file is left
# exactly as it is, and every other setting in the profile is kept.
#
#   scripts/seed_profile.sh PROGRAM_FOLDER DATA_FOLDER FARM_FILE
#
# The profile is the application's settings file on Linux,
# $XDG_CONFIG_HOME/Kelbrin Software/Ostravin.conf (~/.config without
# XDG_CONFIG_HOME; a relative XDG_CONFIG_HOME counts from the current folder,
# so run this from the folder the application starts in). It is an INI file:
# its section [VELK%20Simulation] ("VELK Simulation") holds the keys ProgDir,
# DataDir and FarmFile that the start-up reads.
set -euo pipefail

if [ $# -ne 3 ] || [ -z "$1" ] || [ -z "$2" ] || [ -z "$3" ]; then
  echo "usage: scripts/seed_profile.sh PROGRAM_FOLDER DATA_FOLDER FARM_FILE" >&2
  exit 2
fi
program="$1"
data="$2"
farm="$3"
# The application keeps its folders with a final slash and the farm file as
# a name in the data folder.
[[ "$program" == */ ]] || program+=/
[[ "$data" == */ ]] || data+=/
if [[ "$farm" == */* ]]; then
  echo "seed_profile: the farm file must be a name in the data folder, not $farm" >&2
  exit 2
fi
if [[ "$program$data$farm" == *[[:cntrl:]]* ]]; then
  echo "seed_profile: a folder or file name holds a control character; the profile is left as it is" >&2
  exit 1
fi

config="${XDG_CONFIG_HOME:-$HOME/.config}"
profile="$config/Kelbrin Software/Ostravin.conf"
# A profile kept elsewhere through a link is changed where it lives.
if [ -L "$profile" ]; then
  profile="$(readlink -f -- "$profile")"
fi
if [ -e "$profile" ] && [ ! -f "$profile" ]; then
  echo "seed_profile: $profile is not a file; the profile is left as it is" >&2
  exit 1
fi

# The awk programs below find the section by its header line, as written by
# the settings file (with %20) or by hand (with a blank).
section_awk='
  function header(line) {
    sub(/\r$/, "", line)
    gsub(/^[ \t]+|[ \t]+$/, "", line)
    return line
  }
  function in_section(line) {
    line = header(line)
    return line == "[VELK%20Simulation]" || line == "[VELK Simulation]"
  }
'

# Does the profile name a farm file (a FarmFile key with a value)?
if [ -f "$profile" ] && awk "$section_awk"'
    /^[ \t]*\[/ { inside = in_section($0); next }
    inside && /^[ \t]*FarmFile[ \t]*=/ {
      value = $0
      sub(/^[ \t]*FarmFile[ \t]*=/, "", value)
      value = header(value)
      if (value != "" && value != "\"\"") found = 1
    }
    END { exit found ? 0 : 1 }
  ' "$profile"; then
  exit 0
fi

# A string value of the settings file: in double quotes, which keep blanks,
# commas, semicolons and equals signs, with backslashes and double quotes
# escaped.
ini_string() {
  local value="$1"
  value="${value//\\/\\\\}"
  value="${value//\"/\\\"}"
  printf '"%s"' "$value"
}

mkdir -p -- "$(dirname -- "$profile")"
seeded="$profile.seed.$$"
trap 'rm -f -- "$seeded"' EXIT
# The three keys go at the head of the section (a new one at the end when
# there is none); the section's old values of these keys are dropped.
existing=/dev/null
if [ -f "$profile" ]; then existing="$profile"; fi
SEED_PROGRAM="ProgDir=$(ini_string "$program")" \
SEED_DATA="DataDir=$(ini_string "$data")" \
SEED_FARM="FarmFile=$(ini_string "$farm")" \
awk "$section_awk"'
    function seed() {
      print ENVIRON["SEED_PROGRAM"]
      print ENVIRON["SEED_DATA"]
      print ENVIRON["SEED_FARM"]
      seeded = 1
    }
    /^[ \t]*\[/ {
      inside = in_section($0)
      print
      lines++
      if (inside && !seeded) seed()
      next
    }
    inside && /^[ \t]*(ProgDir|DataDir|FarmFile)[ \t]*=/ { next }
    { print; lines++ }
    END {
      if (!seeded) {
        if (lines > 0) print ""
        print "[VELK%20Simulation]"
        seed()
      }
    }
  ' "$existing" >"$seeded"
if [ -f "$profile" ]; then chmod --reference="$profile" -- "$seeded"; fi
mv -f -- "$seeded" "$profile"
trap - EXIT
echo "The profile $profile now names $data$farm."
