#!/usr/bin/env bash
# Makes the Debian package from the build, as the README says, into a folder of its
# own, and unpacks it there (root/) for the tests that look into it or run it.
set -euo pipefail
build=${1:?usage: $0 build-folder out-folder}
out=${2:?usage: $0 build-folder out-folder}
rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out") >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log" >&2
    exit 1
}
debs=("$out"/dederuv_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single package made: ${debs[*]}" >&2; exit 1; }
dpkg-deb -x "${debs[0]}" "$out/root"
