# shellcheck shell=bash
# Shared by scripts/test and scripts/demo: install what is missing, configure and build.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/.." && pwd)
build="${GUILDOFFICE_BUILD:-$top/build}"

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local missing=()
    local pkg
    while read -r pkg; do
        case "$pkg" in '' | '#'*) continue ;; esac
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done <"$here/packages.txt"
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
    fi
}

build_all() {
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build" --parallel "$(nproc)"
}

# True when Qt has somewhere to show a window: a platform named in QT_QPA_PLATFORM (offscreen,
# vnc ...), an X display or a Wayland display.
has_display() {
    [ -n "${QT_QPA_PLATFORM:-}" ] || [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]
}

# start_demo BUILD DATA: makes the demo data directory DATA unless it already is a data directory,
# then starts the program in it. A folder that holds other files is refused, never emptied; a
# folder this call made is removed again only when the setup fails in it. Without a display it
# says how to look at the program instead of starting it.
start_demo() {
    local programs="$1/src/app" data="$2" made=
    if [ ! -x "$programs/guildoffice-setup" ] || [ ! -x "$programs/guildoffice" ]; then
        echo "The programs are not built in $programs." >&2
        return 1
    fi
    if [ ! -e "$data/C03.CDX" ] && [ ! -e "$data/c03.cdx" ]; then
        if [ -e "$data" ] && [ -n "$(ls -A "$data" 2>/dev/null || echo x)" ]; then
            echo "$data holds files but is not a data directory (no C03.CDX): it is left as it is." >&2
            echo "Name another folder with GUILDOFFICE_DEMO_DIR=/path/to/new/folder $0" >&2
            return 1
        fi
        [ -e "$data" ] || made=1
        if ! "$programs/guildoffice-setup" "$data" --demo; then
            [ -n "$made" ] && rm -rf -- "$data"
            return 1
        fi
    fi
    if ! has_display; then
        cat >&2 <<MESSAGE
There is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the program cannot
open its window. The demo data directory is ready in $data (password 1234). To look at the
program anyway:
  - pictures of every screen:   $programs/guildoffice-shots "$data" shots/
  - the program over VNC:       cd "$data" && QT_QPA_PLATFORM=vnc $programs/guildoffice
                                (then connect a VNC viewer to this machine, port 5900)
  - the screens from a script:  $programs/guildoffice-run "$data" --password 1234 SCRIPT
MESSAGE
        return 1
    fi
    cd "$data"
    exec "$programs/guildoffice"
}
