#!/usr/bin/env bash
# What the Debian package installs: the program and its help, a desktop entry and
# AppStream metainfo that their validators accept, the icon in the hicolor theme,
# and dependencies that bring Qt along.
set -euo pipefail
out=${1:?usage: $0 package-folder version}
version=${2:?usage: $0 package-folder version}
root="$out/root"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
deb="$out/dederuv_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$out")"

icons=""
for size in 16 22 24 32 48 64 128 256; do
    icons+="usr/share/icons/hicolor/${size}x${size}/apps/dederuv.png"$'\n'
done
expected=$(sort <<LIST
usr/bin/dederuv
usr/lib/dederuv/Dederuv.html
usr/lib/dederuv/dederuv
usr/share/applications/org.dederuv.dederuv.desktop
usr/share/icons/hicolor/scalable/apps/dederuv.svg
usr/share/metainfo/org.dederuv.dederuv.metainfo.xml
${icons%$'\n'}
LIST
)
files=$(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)
[ "$files" = "$expected" ] || fail "the package's files differ:"$'\n'"$(diff <(echo "$expected") <(echo "$files"))"

# The command on the path is the program in its folder, beside its help.
[ "$(readlink "$root/usr/bin/dederuv")" = ../lib/dederuv/dederuv ] || fail "usr/bin/dederuv points elsewhere"
[ -x "$root/usr/lib/dederuv/dederuv" ] || fail "the program is not executable"
file -b "$root/usr/lib/dederuv/dederuv" | grep -q "ELF.*, stripped" || fail "the program is not a stripped executable"
grep -q "<title>Dederuv Help</title>" "$root/usr/lib/dederuv/Dederuv.html" || fail "the help page is not the help"

for size in 16 22 24 32 48 64 128 256; do
    file -b "$root/usr/share/icons/hicolor/${size}x${size}/apps/dederuv.png" |
        grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" || fail "the ${size}px icon is not a $size x $size PNG"
done
grep -q "<svg" "$root/usr/share/icons/hicolor/scalable/apps/dederuv.svg" || fail "the scalable icon is no SVG"

desktop="$root/usr/share/applications/org.dederuv.dederuv.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate found fault with the desktop entry"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Name)" = Dederuv ] || fail "the desktop entry's Name"
[ -n "$(entry Comment)" ] || fail "the desktop entry has no Comment"
[ "$(entry Categories)" = "Utility;" ] || fail "the desktop entry's Categories: $(entry Categories)"
[ -L "$root/usr/bin/$(entry Exec)" ] || fail "the desktop entry starts '$(entry Exec)', which the package does not put on the path"
[ "$(entry Icon)" = dederuv ] || fail "the desktop entry's Icon names no icon of the package"

metainfo="$root/usr/share/metainfo/org.dederuv.dederuv.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli found fault with the metainfo"
grep -q "<launchable type=\"desktop-id\">org.dederuv.dederuv.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch the package's desktop entry"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"

# apt brings Qt along: the Qt libraries the program links, and Wayland's plugin
# where it can.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6printsupport6 libc6; do
    grep -Eq "(^|, )$library \(>= [0-9.]+\)" <<<"$depends" || fail "Depends lacks $library: $depends"
done
# Every library the program links itself comes from a package it depends on.
program="$root/usr/lib/dederuv/dederuv"
depended=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
linked=0
while read -r soname _ path _; do
    owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")" 2>/dev/null) ||
        fail "no installed package holds $soname ($path)"
    owner=${owner%%:*}
    grep -Fxq "$owner" <<<"$depended" || fail "$soname comes from $owner, which Depends lacks: $depends"
    linked=$((linked + 1))
done < <(ldd "$program" | grep -Fwf <(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }') |
    grep ' => /')
[ "$linked" -ge 5 ] || fail "only $linked linked libraries found in the program"
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version"
echo PASS
