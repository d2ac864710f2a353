#!/usr/bin/env bash
# The installation as a new user gets it: `cmake --install` of the build into a fresh prefix, the
# prefix then moved elsewhere (so nothing may depend on where it was installed or built), and the
# installed programs run from there: the setup makes a demo data directory from the installed
# files, guildoffice-shots shoots it, the program starts in it and ends silently outside one, the
# launcher starts the program in the data directory remembered in the user's settings, and the
# desktop entry passes desktop-file-validate.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source_dir=$2
work=$(mktemp -d)
started_pid=
cleanup() {
    if [ -n "$started_pid" ]; then kill "$started_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
unset GUILDOFFICE_INSTALL_DIR
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$work/runtime"

cmake --install "$build" --prefix "$work/first/usr" --strip >"$work/install.log"
mv "$work/first" "$work/moved"
usr="$work/moved/usr"
bin="$usr/bin"
for program in guildoffice guildoffice-launcher guildoffice-setup guildoffice-shots \
    guildoffice-maint guildoffice-dbf guildoffice-run guildoffice-report; do
    [ -x "$bin/$program" ] || fail "$program is not installed"
    if grep -q -a -F -e "$source_dir" -e "$build" "$bin/$program"; then
        fail "$program names the source or build folder"
    fi
done

# A demo data directory made from the installed files only.
"$bin/guildoffice-setup" "$work/demo" --demo --members 40 >"$work/setup.log"
[ -e "$work/demo/C03.CDX" ] || [ -e "$work/demo/c03.cdx" ] || fail "the setup made no member index"
for f in "$usr/share/guildoffice/layouts/"* "$usr/share/guildoffice/misc05.ico" \
    "$usr/share/guildoffice/圖檔1.jpg"; do
    cmp -s "$f" "$work/demo/$(basename "$f")" || fail "the data directory lacks $(basename "$f")"
done
"$bin/guildoffice-dbf" check "$work/demo/c03.dbf" >"$work/check.log" ||
    fail "guildoffice-dbf check c03: $(cat "$work/check.log")"

# Every screen shot from the installed program: each a PNG, the login and the main window among them.
"$bin/guildoffice-shots" "$work/demo" "$work/shots" >"$work/shots.log" 2>"$work/shots.err" ||
    fail "guildoffice-shots: $(tail -5 "$work/shots.err")"
for name in login main member1 income_m; do
    [ -s "$work/shots/$name.png" ] || fail "guildoffice-shots made no $name.png"
done
while read -r png; do
    [ "$(head -c 4 "$png" | od -An -c | tr -d ' ')" = "211PNG" ] || fail "$png is not a PNG"
done <"$work/shots.log"

# Outside a data directory the program ends at once, silently; in one it waits at the login.
mkdir "$work/empty"
(cd "$work/empty" && timeout 20 "$bin/guildoffice") >"$work/empty.log" 2>&1 ||
    fail "the program outside a data directory: exit $?"
rc=0
(cd "$work/demo" && timeout 3 "$bin/guildoffice") >/dev/null 2>&1 || rc=$?
[ "$rc" = 124 ] || fail "the program in the demo directory ended (exit $rc) instead of waiting at the login"

# The launcher with the demo directory remembered starts the program there and ends.
mkdir -p "$XDG_CONFIG_HOME/guildoffice"
printf '[General]\ndatadir=%s\n' "$work/demo" >"$XDG_CONFIG_HOME/guildoffice/launcher.conf"
rm -f "$work/demo/guildoffice.lck"  # left by the run above, which the timeout ended
timeout 20 "$bin/guildoffice-launcher" || fail "the launcher: exit $?"
for _ in $(seq 300); do  # up to 30 s, for a busy machine
    started_pid=$(cat "$work/demo/guildoffice.lck" 2>/dev/null || true)
    [ -n "$started_pid" ] && [ -e "/proc/$started_pid" ] && break
    sleep 0.1
done
[ -n "$started_pid" ] || fail "the launcher started no program in the data directory"
[ "$(readlink "/proc/$started_pid/exe")" = "$bin/guildoffice" ] ||
    fail "the program holding the data directory is $(readlink "/proc/$started_pid/exe")"
[ "$(readlink "/proc/$started_pid/cwd")" = "$work/demo" ] ||
    fail "the program started in $(readlink "/proc/$started_pid/cwd")"
kill "$started_pid"
started_pid=

desktop-file-validate "$usr/share/applications/guildoffice.desktop"
grep -q '^Exec=guildoffice-launcher$' "$usr/share/applications/guildoffice.desktop" ||
    fail "the desktop entry does not run the launcher"
[ -s "$usr/share/icons/hicolor/48x48/apps/guildoffice.png" ] || fail "no icon installed"
[ -s "$usr/share/doc/guildoffice/guide.md" ] || fail "no user guide installed"
echo "installed, moved and run from $usr"
