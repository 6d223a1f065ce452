#!/usr/bin/env bash
# The command line of the built program, run as a person would in a terminal with
# no desktop behind it: --version and --help answer and end, an unknown option is
# an error, and none of them touches the program folder.
set -euo pipefail
program=${1:?usage: $0 path/to/dederuv}

root=$(mktemp -d "${TMPDIR:-/tmp}/dederuv-cli-XXXXXX")
trap 'rm -rf "$root"' EXIT
chmod 755 "$root"
mkdir "$root/app" "$root/home"
cp "$program" "$root/app/dederuv"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export HOME="$root/home" XDG_DATA_HOME="$root/home/data"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs the program with the given arguments (as nobody when $as_nobody is set) and
# checks its exit status, and what it wrote to standard output and error against
# patterns ("" for nothing at all).
expect_run() {
    local status=$1 out_pattern=$2 err_pattern=$3
    shift 3
    local got=0 runner=()
    [ -n "${as_nobody:-}" ] && runner=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    "${runner[@]}" "$root/app/dederuv" "$@" >"$root/out" 2>"$root/err" || got=$?
    [ "$got" = "$status" ] || fail "dederuv $*: exit status $got, expected $status; stderr: $(cat "$root/err")"
    for stream in out err; do
        local pattern=$out_pattern
        [ $stream = err ] && pattern=$err_pattern
        if [ -z "$pattern" ]; then
            [ ! -s "$root/$stream" ] || fail "dederuv $*: std$stream should be empty: $(cat "$root/$stream")"
        else
            grep -Eq -- "$pattern" "$root/$stream" ||
                fail "dederuv $*: std$stream lacks /$pattern/: $(cat "$root/$stream")"
        fi
    done
}

# The version this release declares.
version_line="^Dederuv 1\.0\.0$"
expect_run 0 "$version_line" "" --version
expect_run 0 "$version_line" "" -v
# Qt's own options go to Qt, not into an error.
expect_run 0 "$version_line" "" -style Fusion --version
expect_run 0 "$version_line" "" --version -session 1234abcd
for help in --help -h; do
    expect_run 0 "^Usage: .*dederuv \[options\]$" "" "$help"
    for line in "Dederuv keeps short notes" "^  $root/app$" "^  -v, --version " "^  -h, --help " \
        "^  --new  +Opens the window for writing a new note"; do
        grep -Eq -- "$line" "$root/out" || fail "dederuv $help lacks /$line/: $(cat "$root/out")"
    done
    ! grep -q -- "-platform\|-session" "$root/out" || fail "dederuv $help lists Qt's own options"
done
expect_run 2 "" "^dederuv: Unknown option 'frobnicate'\.$" --frobnicate
expect_run 2 "" "^Try 'dederuv --help' for the options\.$" -x
expect_run 2 "" "Missing value after '-platform'" --version -platform

expect_eq_listing() {
    local listing
    listing=$(cd "$root" && find . -mindepth 1 | sort | tr '\n' ' ')
    [ "$listing" = "$1" ] || fail "$2: found $listing"
}
expect_eq_listing "./app ./app/dederuv ./err ./home ./out " "files after the runs"

# An installed copy: its folder cannot be written, so --help names the user's
# data folder, which only a real start makes.
chmod 555 "$root/app"
chown 65534:65534 "$root/home" 2>/dev/null || true
[ "$(id -u)" = 0 ] && as_nobody=1
expect_run 0 "^  $root/home/data/dederuv$" "" --help
expect_run 0 "$version_line" "" --version
chmod 755 "$root/app"
expect_eq_listing "./app ./app/dederuv ./err ./home ./out " "files after the runs from a read-only folder"
echo PASS
