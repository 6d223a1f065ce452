#!/usr/bin/env bash
# Drives one private print system (tests/e2e/cups_lib.sh) for a C++ test, one
# short command at a time; the rig keeps its state in its folder.
#
#   cups_rig.sh start DIR SOCKET OWNER_PID   (stops by itself when OWNER_PID ends)
#   cups_rig.sh add-printer DIR NAME [default]
#   cups_rig.sh reject DIR NAME
#   cups_rig.sh wait-pdfs DIR COUNT [SECONDS]
#   cups_rig.sh jobs DIR
#   cups_rig.sh stop DIR
set -euo pipefail
# shellcheck source=../e2e/cups_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/cups_lib.sh"

command=${1:?command}
export CUPS_RIG_DIR=${2:?rig folder}
shift 2
case $command in
start) CUPS_RIG_OWNER=${2:?owner pid} cups_rig_start "$CUPS_RIG_DIR" "${1:?socket}" ;;
add-printer) cups_rig_add_pdf_printer "$@" ;;
reject) cups_rig_reject "$@" ;;
wait-pdfs) cups_rig_wait_pdfs "$@" ;;
jobs) cups_rig_jobs ;;
stop) cups_rig_stop ;;
*)
    echo "unknown command: $command" >&2
    exit 2
    ;;
esac
