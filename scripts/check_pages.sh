#!/usr/bin/env bash
# Runs the commands of the pages' shell blocks as the pages give them, and
# fails, naming the page and line, where one fails.
#   scripts/check_pages.sh PAGE...        (from the clone's root)
# A fenced block of language sh, bash or shell runs as one script, a console
# block as the commands of its lines that start with "$ "; a block of any
# other language, or of none, holds no commands. Each page's blocks run in
# order, from a scratch copy of the clone's root (its build/ the clone's own),
# so that a command that writes into the clone, such as the writing of the
# bundled inputs into examples/, writes into the copy; TMPDIR is a scratch
# folder too. A block stops at its first failing command, and one that runs
# for longer than five minutes fails.
#
# A block that cannot run here (it starts the application, installs, builds
# everything or measures for minutes) is marked in its page, with why, by a
# comment on the line before its opening fence (blank lines between allowed):
#     <!-- not run by scripts/test.sh --readme: it starts the application -->
# Exactly the marked blocks are left out, each named with its reason.
#
# A page that names a program under build/ (a path that does not end in "/")
# which no block that runs starts fails too: a program a page names is tried.
# Exits 0 when every block ran, 1 when one failed or a page is malformed.
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: scripts/check_pages.sh PAGE..." >&2
  exit 2
fi
root="$(pwd)"
# How long a block may run, in seconds.
block_limit=300
marking='<!-- not run by scripts/test.sh --readme: '

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Splits PAGE into its shell blocks: block K becomes the file DIR/K (its
# lines as the page has them, the fence's indentation taken off; a console
# block's other lines left empty, so that line numbers hold) and the line
# "K<tab>first line<tab>last line<tab>reason" of DIR/blocks, the reason empty
# for a block that runs. Fails on a block left open or a marking before no
# block.
split_blocks() {
  local page="$1" dir="$2"
  awk -v dir="$dir" -v page="$page" -v marking="$marking" '
    function fail(line, text) {
      printf "%s:%d: %s\n", page, line, text > "/dev/stderr"
      failed = 1
      exit 1
    }
    inblock && $0 ~ /^[ \t]*```+[ \t]*$/ {
      inblock = 0
      if (shell) printf "%d\t%d\t%d\t%s\n", count, first, NR - 1, reason > (dir "/blocks")
      next
    }
    inblock {
      if (!shell) next
      line = $0
      # Off comes the indentation of the opening fence, as far as the line has it.
      for (k = 0; k < indent && substr(line, 1, 1) ~ /[ \t]/; k++) line = substr(line, 2)
      if (lang == "console") line = substr(line, 1, 2) == "$ " ? substr(line, 3) : ""
      print line > (dir "/" count)
      next
    }
    /^[ \t]*```/ {
      inblock = 1
      indent = match($0, /```/) - 1
      lang = substr($0, RSTART + 3)
      sub(/^`+/, "", lang)
      sub(/^[ \t]+/, "", lang)
      sub(/[ \t{].*$/, "", lang)
      shell = lang == "sh" || lang == "bash" || lang == "shell" || lang == "console"
      if (pending && !shell) fail(pending, "the marking stands before a block that holds no commands")
      reason = pending ? pendingReason : ""
      pending = 0
      if (shell) {
        count++
        first = NR + 1
        printf "" > (dir "/" count)
      }
      next
    }
    /^[ \t]*$/ { next }
    {
      if (pending) fail(pending, "the marking stands before no block")
      start = index($0, marking)
      if (start > 0) {
        rest = substr($0, start + length(marking))
        if (rest !~ / -->[ \t]*$/ || rest ~ /^[ \t]*-->/) fail(NR, "a marking gives its reason and ends with \" -->\" on its line")
        sub(/ -->[ \t]*$/, "", rest)
        pending = NR
        pendingReason = rest
      }
    }
    END {
      if (failed) exit 1
      if (inblock) fail(NR, "a block is left open")
      if (pending) fail(pending, "the marking stands before no block")
    }' "$page"
}

# Makes the scratch copy of the clone's root that a page's blocks run from.
copy_root() {
  local copy="$1" entry name
  mkdir -p "$copy"
  for entry in "$root"/* "$root"/.[!.]*; do
    [ -e "$entry" ] || [ -L "$entry" ] || continue
    name="$(basename "$entry")"
    case "$name" in build | build-* | .git | .cache) continue ;; esac
    cp -a "$entry" "$copy/"
  done
  ln -s "$root/build" "$copy/build"
}

failures=0
ran=0
skipped=0
run_text="$scratch/run-blocks"
: >"$run_text"
page_number=0
for page in "$@"; do
  page_number=$((page_number + 1))
  dir="$scratch/$page_number"
  mkdir -p "$dir"
  : >"$dir/blocks"
  if ! split_blocks "$page" "$dir"; then
    failures=$((failures + 1))
    continue
  fi
  copy="$dir/root"
  while IFS=$'\t' read -r block first last reason; do
    if [ -n "$reason" ]; then
      lines="$first"
      [ "$last" = "$first" ] || lines="$first-$last"
      echo "- $page:$lines not run: $reason"
      skipped=$((skipped + 1))
      continue
    fi
    cat "$dir/$block" >>"$run_text"
    [ -d "$copy" ] || { copy_root "$copy"; mkdir -p "$dir/tmp"; }
    line="$first"
    while IFS= read -r command || [ -n "$command" ]; do
      [ -n "$command" ] && echo "+ $page:$line: $command"
      line=$((line + 1))
    done <"$dir/$block"
    # The block behind a first line that keeps the number of the failing
    # command's line; the block's first line is the script's second.
    script="$dir/$block.script"
    failed_line="$dir/$block.line"
    # shellcheck disable=SC2016
    printf 'set -eE -o pipefail; trap '\''echo "$LINENO" >"$FAILED_LINE"'\'' ERR\n' >"$script"
    cat "$dir/$block" >>"$script"
    status=0
    (cd "$copy" && FAILED_LINE="$failed_line" TMPDIR="$dir/tmp" \
      timeout -k 10 "$block_limit" bash "$script" </dev/null >"$dir/$block.log" 2>&1) || status=$?
    ran=$((ran + 1))
    [ "$status" -eq 0 ] && continue
    failures=$((failures + 1))
    cat "$dir/$block.log"
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
      echo "$page:$first-$last: the block ran for longer than $block_limit s" >&2
    elif [ -s "$failed_line" ]; then
      line=$((first + $(head -n 1 "$failed_line") - 2))
      echo "$page:$line: the page's command failed (exit status $status): $(sed -n "$((line - first + 1))p" "$dir/$block")" >&2
    else
      echo "$page:$first-$last: the block failed (exit status $status)" >&2
    fi
  done <"$dir/blocks"
done

# Each program path under build/ that a page names (a path that starts a
# word, the full stop of a sentence left out; a folder ends in "/") is
# started by a block that ran.
while IFS=: read -r page path; do
  case "$path" in */) continue ;; esac
  if ! grep -qP "(?<![A-Za-z0-9_./-])\Q$path\E(?![A-Za-z0-9_./-])" "$run_text"; then
    echo "$page names $path, which no block of the pages that runs starts" >&2
    failures=$((failures + 1))
  fi
done < <(grep -oHP '(?<![A-Za-z0-9_./-])build/[A-Za-z0-9_./-]*' "$@" | sed 's/\.*$//' | sort -u)

echo "Ran $ran shell blocks of $# pages, $skipped marked not to run."
if [ "$failures" -gt 0 ]; then
  echo "$failures of the pages' blocks or program names failed" >&2
  exit 1
fi
