#!/usr/bin/env bash
# scripts/check_merges.sh on a scratch repository: a merge after the base that
# only merges passes, one with a hand edit fails and is named, a hand-edited
# merge up to the base is not read, and a clone that lacks the base (a shallow
# one, or one whose base is gone) reads the merges committed after its time.
#   check_merges_test.sh SCRIPT
set -euo pipefail
script="$(realpath "$1")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# The scratch repository ignores the user's and the system's git settings.
export HOME="$scratch" GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null
export GIT_AUTHOR_NAME=Test GIT_AUTHOR_EMAIL=test@example.invalid
export GIT_COMMITTER_NAME=Test GIT_COMMITTER_EMAIL=test@example.invalid
failures=0

# Commits at minute MINUTE of a fixed day, so that the times are known.
at() {
  export GIT_AUTHOR_DATE="@$((1800000000 + 60 * $1)) +0000" GIT_COMMITTER_DATE="@$((1800000000 + 60 * $1)) +0000"
}
# Runs the check on REPO with the environment given before it and expects
# STATUS and, in its output, TEXT.
expect() {
  local status="$1" text="$2" repo="$3" out rc=0
  out="$("$script" "$repo" 2>&1)" || rc=$?
  if [ "$rc" -ne "$status" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL (${FARM_MERGE_BASE:-default base}): expected status $status and \"$text\"; got status $rc:" >&2
    echo "$out" >&2
    failures=$((failures + 1))
  fi
}

repo="$scratch/repo"
git init -q -b main "$repo"
cd "$repo"
at 0
seq 1 12 | sed 's/^/line /' >lines.txt
git add lines.txt
git commit -qm "First lines"

# Up to the base: a merge with a hand edit, as the old history holds.
git checkout -qb old
at 1
sed -i 's/line 1$/LINE 1/' lines.txt
git commit -qam "Old side"
git checkout -q main
at 2
git merge -q --no-ff --no-commit old >/dev/null 2>&1
echo "hand edit while merging" >notes.txt
git add notes.txt
git commit -qm "Old merge with a hand edit"
at 3
sed -i 's/line 12/LINE 12/' lines.txt
git commit -qam "The base"
base="$(git rev-parse HEAD)"
export FARM_MERGE_BASE="$base" FARM_MERGE_BASE_TIME="$((1800000000 + 60 * 3))"
expect 0 "0 merges after $base" "$repo"

# After the base, merges that only merge: of changes far apart, and of
# changes two lines apart, which make a combined diff of git's own merge.
git checkout -qb clean
at 4
sed -i 's/line 2$/LINE 2/' lines.txt
git commit -qam "Clean side"
git checkout -q main
at 5
sed -i 's/line 10/LINE 10/' lines.txt
git commit -qam "Main goes on"
at 6
git merge -q --no-ff -m "Clean merge" clean >/dev/null 2>&1
expect 0 "1 merges after $base, each only merging" "$repo"
git clone -q --depth 2 "file://$repo" "$scratch/shallow-clean"
expect 0 "1 merges committed after" "$scratch/shallow-clean"
git checkout -qb nearby
at 7
sed -i 's/line 5/LINE 5/' lines.txt
git commit -qam "Nearby side"
git checkout -q main
at 8
sed -i 's/line 7/LINE 7/' lines.txt
git commit -qam "Main changes a nearby line"
at 9
git merge -q --no-ff -m "Nearby merge" nearby >/dev/null 2>&1
[ -n "$(git show --cc --format= HEAD)" ] || { echo "FAIL: the nearby merge makes no combined diff" >&2; exit 1; }
expect 0 "2 merges after $base, each only merging" "$repo"

# After the base, a merge with a hand edit in a file that both sides left alone.
git checkout -qb edited
at 10
sed -i 's/line 3/LINE 3/' lines.txt
git commit -qam "Edited side"
git checkout -q main
at 11
git merge -q --no-ff --no-commit edited >/dev/null 2>&1
sed -i 's/LINE 12/line 12, mended while merging/' lines.txt
git commit -qam "Merge with a hand edit"
expect 1 "Merge with a hand edit" "$repo"
expect 1 "1 of 3 merges after $base change what they merge" "$repo"
expect 1 "mended while merging" "$repo"

# A clone without the base reads the merges committed after the base's time:
# the hand-edited merge after it fails, the one before it is not read (nor,
# when the time is 0, missed). A shallow clone cut after the nearby merge
# holds one merge; a clone of depth 1 holds none.
FARM_MERGE_BASE=0000000 expect 1 "1 of 3 merges committed after" "$repo"
FARM_MERGE_BASE=0000000 FARM_MERGE_BASE_TIME=0 expect 1 "2 of 4 merges committed after" "$repo"
git clone -q --shallow-since="@$((1800000000 + 60 * 9))" "file://$repo" "$scratch/shallow"
expect 1 "1 of 1 merges committed after" "$scratch/shallow"
git clone -q --depth 1 "file://$repo" "$scratch/depth1"
expect 0 "0 merges committed after" "$scratch/depth1"

# A clone without the base reads the merges committed after the base's time:
# the hand-edited merge after it fails, the one before it is not read.


# A tree without git history has no merges to read.
mkdir "$scratch/plain"
expect 0 "no git history" "$scratch/plain"

[ "$failures" -eq 0 ] || exit 1
echo "check_merges: every case as expected"
