#!/usr/bin/env bash
# scripts/check_pages.sh on pages of a scratch clone: a page's command runs
# with the options the page gives it (a changed option is tried, and fails
# where the program refuses it), a marked block is left out and named, a
# failing command fails the check naming its page and line, what a block
# writes stays out of the clone, and a program a page names that no block
# runs fails the check.
#   check_pages_test.sh SCRIPT
set -euo pipefail
script="$(realpath "$1")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0

# The clone: an input its pages read, and a program that takes only
# "--years N" (and then "--write FILE"), logging the arguments of every start.
clone="$scratch/clone"
mkdir -p "$clone/examples" "$clone/build/test"
echo farm >"$clone/examples/farm.frm"
export TOOL_LOG="$scratch/tool.log"
cat >"$clone/build/test/tool" <<'EOF'
#!/usr/bin/env bash
echo "$*" >>"$TOOL_LOG"
[ "${1:-}" = --years ] || { echo "tool: unknown option ${1:-}" >&2; exit 2; }
if [ "${3:-}" = --write ]; then echo written >"$4"; fi
EOF
chmod +x "$clone/build/test/tool"
cd "$clone"

# Runs the check on page.md, which holds the standard input, and expects
# STATUS and, in its output, TEXT; ABSENT, when given, must not be in it.
expect() {
  local what="$1" status="$2" text="$3" absent="${4:-}" out rc=0
  cat >page.md
  : >"$TOOL_LOG"
  out="$("$script" page.md 2>&1)" || rc=$?
  if [ "$rc" -ne "$status" ] || ! grep -qF -- "$text" <<<"$out" ||
    { [ -n "$absent" ] && grep -qF -- "$absent" <<<"$out"; }; then
    echo "FAIL ($what): expected status $status and \"$text\"${absent:+, without \"$absent\"}; got status $rc:" >&2
    echo "$out" >&2
    failures=$((failures + 1))
  fi
}
# Fails unless the program's log holds exactly the lines given.
expect_starts() {
  local what="$1" expected="$2"
  if [ "$(cat "$TOOL_LOG")" != "$expected" ]; then
    echo "FAIL ($what): the program was started with \"$(cat "$TOOL_LOG")\", not \"$expected\"" >&2
    failures=$((failures + 1))
  fi
}

# A page whose command, run from the root, starts the program with OPTION.
page_starting() {
  # The backticks are the page's fence.
  # shellcheck disable=SC2016
  printf '# A page\n\nRun it from the root:\n\n```sh\ntest -f examples/farm.frm\nbuild/test/tool %s 3\n```\n' "$1"
}
expect "the page's command as it is" 0 "Ran 1 shell blocks of 1 pages, 0 marked not to run" \
  < <(page_starting --years)
expect_starts "the page's command as it is" "--years 3"
expect "an option changed in the page" 1 \
  "page.md:7: the page's command failed (exit status 2): build/test/tool --yaers 3" < <(page_starting --yaers)
expect_starts "an option changed in the page" "--yaers 3"

# A marked block is named with its reason and never started; a console
# block runs its "$ " lines only.
expect "a marked block" 0 "page.md:5 not run: it would start the window" "not a command" <<'EOF'
# A page

<!-- not run by scripts/test.sh --readme: it would start the window -->
```sh
build/test/tool --years 99
```

```console
$ build/test/tool --years 1
tool output, not a command
```
EOF
expect_starts "a marked block" "--years 1"

# The first failing command stops its block and fails the check, named by its
# page and line, though the blocks after it still run.
expect "a failing command" 1 "page.md:5: the page's command failed (exit status 2): build/test/tool --help" <<'EOF'
# A page

```bash
build/test/tool --years 1
build/test/tool --help
build/test/tool --years 2
```

```bash
build/test/tool --years 3
```
EOF
expect_starts "a failing command" $'--years 1\n--help\n--years 3'

# What a block writes, into the clone or a temporary folder, stays out of the
# clone, and the lines of a block share its variables.
expect "what a block writes" 0 "Ran 1 shell blocks" <<'EOF'
```sh
build/test/tool --years 1 --write examples/farm.frm
out="$(mktemp -d)"
build/test/tool --years 2 --write "$out/run.txt"
test -f "$out/run.txt"
```
EOF
if [ "$(cat examples/farm.frm)" != farm ]; then
  echo "FAIL (what a block writes): the block wrote into the clone's examples/farm.frm" >&2
  failures=$((failures + 1))
fi

expect "a program no block runs" 1 "page.md names build/test/other, which no block of the pages that runs starts" <<'EOF'
`build/test/other` is the other program; `build/test/` holds both.

```sh
build/test/tool --years 1
```
EOF

expect "a marking before no block" 1 "page.md:1: the marking stands before no block" <<'EOF'
<!-- not run by scripts/test.sh --readme: it would start the window -->
Text.

```sh
build/test/tool --years 1
```
EOF

expect "a block left open" 1 "page.md:4: a block is left open" <<'EOF'
Text.

```sh
build/test/tool --years 1
EOF

[ "$failures" -eq 0 ] || { echo "$failures cases failed" >&2; exit 1; }
echo "Every case passed."
