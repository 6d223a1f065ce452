#!/usr/bin/env bash
# What a distribution checks before it takes the package: lintian on the .deb,
# the AppStream metainfo under appstreamcli's pedantic checks and the desktop entry
# under desktop-file-validate, each without a complaint; and the manual page,
# which man renders without a warning and which names every option the program
# itself lists in --help.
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

# Lintian's errors and warnings, but for those only a fact the project does not
# have would settle: the maintainer's mail address, in the Maintainer field and in
# the changelog's trailer. Nothing is made up to fill it.
needs_mail_address='^[EW]: dederuv: (malformed-contact Maintainer |bogus-mail-host-in-debian-changelog )'
report=$(lintian --fail-on none --tag-display-limit 0 "$deb" 2>&1 | grep -v "root privileges") ||
    true
complaints=$(grep -E '^[EW]: ' <<<"$report" | grep -Ev "$needs_mail_address" || true)
[ -z "$complaints" ] || fail "lintian complains:"$'\n'"$complaints"

metainfo="$root/usr/share/metainfo/org.dederuv.dederuv.metainfo.xml"
appstream=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
    fail "appstreamcli refuses the metainfo:"$'\n'"$appstream"
! grep -Eq '^[EWIP]: ' <<<"$appstream" || fail "appstreamcli finds fault with the metainfo:"$'\n'"$appstream"

desktop="$root/usr/share/applications/org.dederuv.dederuv.desktop"
validated=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate refuses the entry:"$'\n'"$validated"
[ -z "$validated" ] || fail "desktop-file-validate finds fault with the entry:"$'\n'"$validated"

page="$root/usr/share/man/man1/dederuv.1.gz"
[ -f "$page" ] || fail "no manual page at usr/share/man/man1/dederuv.1.gz"
warnings=$(MANWIDTH=80 man --warnings=all -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns about the page:"$'\n'"$warnings"
rendered=$(MANWIDTH=80 MAN_KEEP_FORMATTING=0 man -l "$page" 2>/dev/null | col -bx)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES; do
    grep -q "^$section" <<<"$rendered" || fail "the manual page has no $section section"
done
grep -q "^ *dederuv - " <<<"$rendered" || fail "the manual page's NAME is not dederuv's"
grep -q "^Dederuv $version .*DEDERUV(1)\$" <<<"$rendered" || fail "the manual page's footer does not name version $version"
# The options as the program lists them: "  -h, --help  Displays this help."
options=$("$root/usr/lib/dederuv/dederuv" --help | sed -n 's/^  \(-[^ ]*\(, -[^ ]*\)*\)  .*/\1/p' |
    tr ',' '\n' | tr -d ' ')
[ "$(wc -l <<<"$options")" -ge 2 ] || fail "too few options read from --help: $options"
for option in $options; do
    grep -Eq "^ {7}(.*, )?$option(,|$| )" <<<"$rendered" ||
        fail "the manual page does not list $option among its options"
done
echo PASS
