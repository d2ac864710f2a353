#!/usr/bin/env bash
# The Debian package as CPack makes it from the build: lintian reports no error and no warning,
# its dependencies name the runtime packages (never a build package), and it holds the programs,
# the files a new data directory receives, the desktop entry (valid), the icon and the guide.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(tail -20 "$work/cpack.log")"
deb=$(ls "$work"/guildoffice_*.deb)
lintian --fail-on error,warning "$deb" 2>&1 | grep -v 'root privileges' || true
lintian --fail-on error,warning "$deb" >/dev/null 2>&1 || fail "lintian reports errors or warnings"

depends=$(dpkg-deb --field "$deb" Depends)
for need in libqt6widgets6 libqt6printsupport6 libicu libxlsxwriter fonts-arphic-uming \
    fonts-noto-cjk qt6-translations-l10n fontconfig; do
    grep -q -F "$need" <<<"$depends" || fail "Depends lacks $need: $depends"
done
grep -q -E -- '-dev\b' <<<"$depends" && fail "Depends names a build package: $depends"

dpkg-deb --contents "$deb" | awk '{print $6}' >"$work/contents"
for f in ./usr/bin/guildoffice ./usr/bin/guildoffice-launcher ./usr/bin/guildoffice-setup \
    ./usr/bin/guildoffice-shots ./usr/share/guildoffice/misc05.ico \
    ./usr/share/guildoffice/圖檔1.jpg ./usr/share/applications/guildoffice.desktop \
    ./usr/share/icons/hicolor/48x48/apps/guildoffice.png ./usr/share/doc/guildoffice/guide.md \
    ./usr/share/doc/guildoffice/copyright ./usr/share/man/man1/guildoffice.1.gz; do
    grep -q -x -F "$f" "$work/contents" || fail "the package lacks $f"
done
for layout in "$(dirname "$0")/../../install/layouts/"*; do
    grep -q -x -F "./usr/share/guildoffice/layouts/$(basename "$layout")" "$work/contents" ||
        fail "the package lacks the layout $(basename "$layout")"
done
dpkg-deb --extract "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/guildoffice.desktop"
echo "package checked: $(basename "$deb")"
