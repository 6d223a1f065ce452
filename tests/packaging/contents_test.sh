#!/usr/bin/env bash
# What the Debian package installs: the program, its help with what is alike on
# every architecture under /usr/share, a desktop entry and AppStream metainfo that
# name the icon the package puts in the hicolor theme, the package's copyright,
# changelog and manual page, and dependencies that bring Qt along.
set -euo pipefail
out=${1:?usage: $0 package-folder version}
version=${2:?usage: $0 package-folder version}
root="$out/root"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
expect_is() {
    [ "$2" = "$3" ] || fail "$1 is '$2', not '$3'"
}
deb="$out/dederuv_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$out")"

icons=""
for size in 16 22 24 32 48 64 128 256; do
    icons+="usr/share/icons/hicolor/${size}x${size}/apps/org.dederuv.dederuv.png"$'\n'
done
expected=$(sort <<LIST
usr/bin/dederuv
usr/lib/dederuv/dederuv
usr/share/applications/org.dederuv.dederuv.desktop
usr/share/dederuv/Dederuv.html
usr/share/doc/dederuv/changelog.gz
usr/share/doc/dederuv/copyright
usr/share/icons/hicolor/scalable/apps/org.dederuv.dederuv.svg
usr/share/man/man1/dederuv.1.gz
usr/share/metainfo/org.dederuv.dederuv.metainfo.xml
${icons%$'\n'}
LIST
)
files=$(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)
[ "$files" = "$expected" ] || fail "the package's files differ:"$'\n'"$(diff <(echo "$expected") <(echo "$files"))"

# The command on the path is the program in its folder.
[ "$(readlink "$root/usr/bin/dederuv")" = ../lib/dederuv/dederuv ] || fail "usr/bin/dederuv points elsewhere"
[ -x "$root/usr/lib/dederuv/dederuv" ] || fail "the program is not executable"
file -b "$root/usr/lib/dederuv/dederuv" | grep -q "ELF.*, stripped" || fail "the program is not a stripped executable"
grep -q "<title>Dederuv Help</title>" "$root/usr/share/dederuv/Dederuv.html" || fail "the help page is not the help"

for size in 16 22 24 32 48 64 128 256; do
    file -b "$root/usr/share/icons/hicolor/${size}x${size}/apps/org.dederuv.dederuv.png" |
        grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" || fail "the ${size}px icon is not a $size x $size PNG"
done
grep -q "<svg" "$root/usr/share/icons/hicolor/scalable/apps/org.dederuv.dederuv.svg" ||
    fail "the scalable icon is no SVG"

desktop="$root/usr/share/applications/org.dederuv.dederuv.desktop"
# A key of the entry's main group, or of the group named second.
entry() {
    awk -v key="$1" -v group="[${2:-Desktop Entry}]" '
        /^\[/ { inside = ($0 == group) }
        inside && index($0, key "=") == 1 { print substr($0, length(key) + 2) }' "$desktop"
}
[ "$(entry Name)" = Dederuv ] || fail "the desktop entry's Name"
[ -n "$(entry Comment)" ] || fail "the desktop entry has no Comment"
[ "$(entry Categories)" = "Utility;" ] || fail "the desktop entry's Categories: $(entry Categories)"
[ -L "$root/usr/bin/$(entry Exec)" ] || fail "the desktop entry starts '$(entry Exec)', which the package does not put on the path"
# The icon is found by the application's id, the name the desktop knows it by.
[ "$(entry Icon)" = org.dederuv.dederuv ] || fail "the desktop entry's Icon: $(entry Icon)"
for icon in 48x48/apps/"$(entry Icon)".png scalable/apps/"$(entry Icon)".svg; do
    [ -f "$root/usr/share/icons/hicolor/$icon" ] || fail "the desktop entry's icon is not in the package: $icon"
done
# Its one action opens the new-note dialog, from a menu or a key of the user's own.
expect_is "the desktop entry's Actions" "$(entry Actions)" "new-jotlet;"
expect_is "the action's Name" "$(entry Name "Desktop Action new-jotlet")" "New Jotlet"
expect_is "the action's Exec" "$(entry Exec "Desktop Action new-jotlet")" "dederuv --new"

metainfo="$root/usr/share/metainfo/org.dederuv.dederuv.metainfo.xml"
grep -q "<launchable type=\"desktop-id\">org.dederuv.dederuv.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch the package's desktop entry"
grep -q "<developer_name>Dederuv developers</developer_name>" "$metainfo" || fail "the metainfo names no developer"
# Software centres show what a release brought.
release=$(sed -n "/<release version=\"$version\"/,/<\/release>/p" "$metainfo")
[ -n "$release" ] || fail "the metainfo has no release $version"
grep -q "<description>" <<<"$release" || fail "the metainfo's release $version has no description"

# The changelog is Debian's, its newest entry the package's version; the copyright
# file is machine-readable.
changes="$root/usr/share/doc/dederuv/changelog.gz"
newest() { zcat "$changes" | dpkg-parsechangelog -l - -S "$1"; }
expect_is "the changelog's version" "$(newest Version)" "$version"
expect_is "the changelog's package" "$(newest Source)" dederuv
head -1 "$root/usr/share/doc/dederuv/copyright" |
    grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
    fail "the copyright file is not in the machine-readable format"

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
