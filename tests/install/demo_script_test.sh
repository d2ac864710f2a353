#!/usr/bin/env bash
# The demo start of scripts/demo (start_demo in scripts/lib.sh) on the built programs: without a
# display it makes the demo directory and says how to look at the program instead of starting it;
# it never empties a folder it did not make; with a platform it starts the program in the folder.
# Usage: demo_script_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source "$2/scripts/lib.sh"
set +e
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM GUILDOFFICE_DEMO_DIR
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$work/runtime"

# No display: the directory is made, the message says why nothing starts and what to do.
(start_demo "$build" "$work/demo") >"$work/out" 2>&1
rc=$?
[ "$rc" != 0 ] || fail "no display: exit 0"
[ -e "$work/demo/c03.cdx" ] || [ -e "$work/demo/C03.CDX" ] || fail "no demo directory made"
for hint in "no display" "guildoffice-shots" "QT_QPA_PLATFORM=vnc"; do
    grep -q -F "$hint" "$work/out" || fail "the message lacks '$hint': $(cat "$work/out")"
done
grep -q -i abort "$work/out" && fail "Qt aborted: $(cat "$work/out")"

# A folder that holds other files (and no member index) is refused and left as it was.
mkdir "$work/mine"
echo keep >"$work/mine/notes.txt"
(start_demo "$build" "$work/mine") >"$work/out" 2>&1 && fail "a folder with files was accepted"
[ "$(cat "$work/mine/notes.txt")" = keep ] || fail "the folder's file was touched"
[ "$(ls -A "$work/mine")" = notes.txt ] || fail "files were added: $(ls -A "$work/mine")"
grep -q -F "left as it is" "$work/out" || fail "no reason given: $(cat "$work/out")"

# A plain file of that name is refused too, and kept.
echo keep >"$work/file"
(start_demo "$build" "$work/file") >/dev/null 2>&1 && fail "a file was taken as the folder"
[ "$(cat "$work/file")" = keep ] || fail "the file was touched"

# A folder the setup refuses (the demo's folder cannot be made) leaves nothing behind.
(start_demo "$build" "$work/none/deeper") >/dev/null 2>&1 && fail "an impossible folder was accepted"
[ ! -e "$work/none" ] || fail "a failed setup left $work/none"

# With a platform, the existing demo directory is reused and the program starts (and waits at
# the login until the timeout ends it).
rc=0
(QT_QPA_PLATFORM=offscreen timeout 3 bash -c 'source "$1/scripts/lib.sh"; start_demo "$2" "$3"' \
    _ "$2" "$build" "$work/demo") >"$work/out" 2>&1 || rc=$?
[ "$rc" = 124 ] || fail "the program did not start and wait (exit $rc): $(cat "$work/out")"
grep -q "Data directory" "$work/out" && fail "the existing demo directory was made again"
echo "demo start checked"
