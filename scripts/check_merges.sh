#!/usr/bin/env bash
# Fails when a merge commit made after the history's base carries a change of
# its own: one that is in neither parent (`git show --cc` shows it). A merge
# only merges; a fix made while merging is a commit of its own, before or
# after it. The merges up to the base are as they landed and are not read.
# Two sides that changed nearby lines make a combined diff even when git
# merged them by itself, so where the merge's base is at hand a merge whose
# tree is the one git's own merge gives (`git show --remerge-diff` is empty)
# passes.
#   scripts/check_merges.sh [REPOSITORY]      (default: this clone)
# FARM_MERGE_BASE is the base (default 4fa6050) and FARM_MERGE_BASE_TIME its
# commit time in seconds since 1970. In a shallow or partial clone that lacks
# the base, the merges that are there and were committed after that time are
# read. A tree without git history has no merges to read.
set -euo pipefail
repo="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
base="${FARM_MERGE_BASE:-4fa6050}"
base_time="${FARM_MERGE_BASE_TIME:-1797438631}"

if ! git -C "$repo" rev-parse --verify -q HEAD >/dev/null; then
  echo "check_merges: $repo has no git history; no merges to read"
  exit 0
fi
if git -C "$repo" rev-parse --verify -q "$base^{commit}" >/dev/null; then
  merges="$(git -C "$repo" rev-list --merges "$base..HEAD")"
  since="after $base"
else
  merges="$(git -C "$repo" rev-list --merges --since="@$base_time" HEAD)"
  since="committed after $(date -u -d "@$base_time" '+%Y-%m-%d %H:%M:%S') UTC ($base is not in this clone)"
fi

# Whether git here can re-merge a merge and show what the recorded one adds.
remerge=no
git -C "$repo" show --remerge-diff --format= HEAD >/dev/null 2>&1 && remerge=yes

count=0
failed=0
for merge in $merges; do
  count=$((count + 1))
  diff="$(git -C "$repo" show --cc --format= "$merge")"
  [ -z "$diff" ] && continue
  if [ "$remerge" = yes ] && git -C "$repo" merge-base "$merge^1" "$merge^2" >/dev/null 2>&1; then
    diff="$(git -C "$repo" show --remerge-diff --format= "$merge")"
    [ -z "$diff" ] && continue
  fi
  echo "check_merges: merge $(git -C "$repo" log -1 --format='%h (%s)' "$merge") holds changes" \
    "that are in neither parent:" >&2
  head -n 40 <<<"$diff" >&2
  failed=$((failed + 1))
done
if [ "$failed" -gt 0 ]; then
  echo "check_merges: $failed of $count merges $since change what they merge;" \
    "make each fix a commit of its own" >&2
  exit 1
fi
echo "check_merges: $count merges $since, each only merging"
