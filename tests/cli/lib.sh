# Helpers of the command-line tests, sourced after `cli` is set: a work folder removed
# at exit (made writable first, for the tests that lock a folder), a program directory
# of its own, and the checks of a command's status and output.
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
home="$work/home"
mkdir -p "$home"
run() { "$cli" --home "$home" "$@"; }

fail() { echo "FAIL: $*" >&2; exit 1; }
expect_status() {  # expected, then the command
  local want=$1; shift
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" -eq "$want" ] || { cat "$work/out" "$work/err" >&2; fail "status $got, expected $want: $*"; }
}
expect_in() { grep -qF -- "$1" "$2" || { cat "$2" >&2; fail "'$1' not in $2"; }; }
