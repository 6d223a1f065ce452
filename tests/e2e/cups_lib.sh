# A private print system for tests: a CUPS scheduler of its own, with its
# configuration, spool, cache, state and logs in one folder and listening on a
# unix socket in that folder only, and PDF printers (cups-pdf) that write each
# job as a PDF file into that folder. The system's own scheduler is not needed
# and not touched, and several rigs can run side by side.
#
# Sourced. Every function works on the rig in $CUPS_RIG_DIR and keeps what it
# needs to know in files there, so one rig can be driven by several short
# commands (tests/support/cups_rig.sh does so for the C++ tests).
#
#   cups_rig_start [DIR [SOCKET]]   starts the scheduler; DIR defaults to a new
#                                   temporary folder, SOCKET to DIR/cups.sock;
#                                   exports CUPS_RIG_DIR and CUPS_SERVER
#   cups_rig_add_pdf_printer NAME [default]
#   cups_rig_reject NAME            the printer refuses every new job
#   cups_rig_wait_jobs N [SECONDS]  until N jobs have completed
#   cups_rig_wait_pdfs N [SECONDS]  until N jobs have completed and N PDF files
#                                   are in $CUPS_RIG_DIR/pdf; prints their paths
#   cups_rig_jobs                   the printed jobs, in order: "PRINTER NAME"
#   cups_rig_stop                   stops the scheduler and removes what the rig
#                                   put outside its folder, and the folder itself
#                                   when the rig made it
#
# The rig stops by itself when the process that started it ends (CUPS_RIG_OWNER,
# default: the shell that sourced this file), so a test that dies leaves no
# scheduler behind; a test still calls cups_rig_stop before it removes a folder
# the rig lives in.

# cups-pdf reads the configuration of a printer with device cups-pdf:/ID from this
# folder and no other; it is the one thing a rig writes outside its own folder.
CUPS_RIG_PDF_CONFIG_DIR=/etc/cups
CUPS_RIG_PDF_PPD=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd

cups_rig_fail() {
    echo "cups rig: $*" >&2
    if [ -n "${CUPS_RIG_DIR:-}" ] && [ -f "$CUPS_RIG_DIR/log/error_log" ]; then
        echo "--- scheduler log:" >&2
        tail -n 30 "$CUPS_RIG_DIR/log/error_log" >&2
    fi
    return 1
}

# Removes cups-pdf configurations of rigs whose folder is gone (a rig killed
# before it could stop).
cups_rig_sweep_configs() {
    local config out
    for config in "$CUPS_RIG_PDF_CONFIG_DIR"/cups-pdf-dederuv-rig-*.conf; do
        [ -f "$config" ] || continue
        out=$(awk '$1 == "Out" { print $2 }' "$config")
        [ -n "$out" ] && [ -d "$out" ] || rm -f "$config"
    done
}

cups_rig_start() {
    local dir=${1:-} socket=${2:-}
    local own_folder=""
    if [ -z "$dir" ]; then
        dir=$(mktemp -d "${TMPDIR:-/tmp}/dederuv-rig-XXXXXX")
        own_folder=yes
    else
        mkdir -p "$dir"
    fi
    dir=$(cd "$dir" && pwd)
    socket=${socket:-$dir/cups.sock}
    export CUPS_RIG_DIR=$dir
    # The scheduler runs its filters as lp, which must reach the spool and
    # temporary folders inside the rig.
    chmod 755 "$dir"
    mkdir -p "$dir"/{etc,spool,cache,run,log,pdf}
    mkdir -p -m 1777 "$dir/tmp"
    rm -f "$socket"
    echo "$socket" >"$dir/socket"
    # Names outside the folder carry a digest of its path: unique among the rigs
    # that run at one time.
    echo "dederuv-rig-$(printf %s "$dir" | md5sum | cut -c1-16)" >"$dir/id"
    [ -n "$own_folder" ] && : >"$dir/own-folder"

    cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/run
TempDir $dir/tmp
ServerBin /usr/lib/cups
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/run/printcap
User lp
Group lp
SystemGroup root
EOF
    # Only the socket, no network port, no printer sharing or discovery; every
    # operation is open to whoever reaches the socket (the folder's owner).
    cat >"$dir/etc/cupsd.conf" <<EOF
LogLevel info
Listen $socket
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
PreserveJobHistory Yes
PageLogFormat %j %p %{job-name}
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    # The request that asks for the state of every job.
    cat >"$dir/get-jobs.test" <<EOF
{
  OPERATION Get-Jobs
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri \$uri
  ATTR keyword which-jobs all
  ATTR keyword requested-attributes job-id,job-state
  STATUS successful-ok
}
EOF
    cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
        </dev/null >"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"
    export CUPS_SERVER=$socket

    local pid _
    pid=$(cat "$dir/cupsd.pid")
    for _ in $(seq 100); do
        cups_rig_answers && break
        cups_rig_running "$pid" || { cat "$dir/log/cupsd.out" >&2; cups_rig_fail "the scheduler did not start"; return 1; }
        sleep 0.1
    done
    cups_rig_answers || { cups_rig_fail "the scheduler does not answer on $socket"; return 1; }

    # The watch that stops the rig when its owner ends first. When the scheduler
    # ends first, the rig was stopped as usual and there is nothing to do.
    local owner=${CUPS_RIG_OWNER:-$$}
    (
        trap '' HUP INT
        while cups_rig_running "$owner" && cups_rig_running "$pid"; do
            sleep 1
        done
        if cups_rig_running "$pid"; then
            CUPS_RIG_DIR=$dir cups_rig_stop
        fi
    ) </dev/null >/dev/null 2>&1 &
    cups_rig_sweep_configs
}

# Whether a process runs; one that has ended but is not yet reaped (the scheduler
# outlives the shell that started it, and init reaps it when it likes) does not.
cups_rig_running() {
    local state
    state=$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1) || return 1
    [ -n "$state" ] && [ "$state" != Z ]
}

# Whether the process is the running scheduler of this rig (and not another
# process that got its number later).
cups_rig_is_scheduler() {
    cups_rig_running "$1" && tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null |
        grep -qF -- "-c $CUPS_RIG_DIR/etc/cupsd.conf "
}

cups_rig_answers() {
    [ "$(CUPS_SERVER=$(cups_rig_socket) lpstat -r 2>/dev/null)" = "scheduler is running" ]
}

cups_rig_socket() {
    cat "$CUPS_RIG_DIR/socket"
}

cups_rig_add_pdf_printer() {
    local name=${1:?printer name} default=${2:-}
    local id config
    id="$(cat "$CUPS_RIG_DIR/id")-$name"
    config="$CUPS_RIG_PDF_CONFIG_DIR/cups-pdf-$id.conf"
    mkdir -p "$CUPS_RIG_PDF_CONFIG_DIR"
    # Files are named after the job's own name, with the job's number in front
    # so that equal names do not overwrite each other. The configuration takes
    # its name only once it is written whole: another rig's sweep reading it half
    # written would find no Out line and remove it.
    cat >"$config.new" <<EOF
Out $CUPS_RIG_DIR/pdf
Spool $CUPS_RIG_DIR/cups-pdf-spool
Log $CUPS_RIG_DIR/log
LogType 3
Grp root
GSTmp $CUPS_RIG_DIR/tmp
Label 1
TitlePref 1
EOF
    mv -f "$config.new" "$config"
    echo "$config" >>"$CUPS_RIG_DIR/pdf-configs"
    # The PDF of a job goes to cups-pdf as PostScript, and back to PDF through
    # Ghostscript; only poppler's cairo renderer makes PostScript from which the
    # text can be read again (the others leave fonts with glyphs but no letters).
    CUPS_SERVER=$(cups_rig_socket) lpadmin -p "$name" -E -v "cups-pdf:/$id" \
        -P "$CUPS_RIG_PDF_PPD" -o pdftops-renderer-default=pdftocairo \
        2>"$CUPS_RIG_DIR/log/lpadmin.err" ||
        { cat "$CUPS_RIG_DIR/log/lpadmin.err" >&2; cups_rig_fail "could not add printer $name"; return 1; }
    if [ "$default" = default ]; then
        CUPS_SERVER=$(cups_rig_socket) lpadmin -d "$name" ||
            { cups_rig_fail "could not make $name the default printer"; return 1; }
    fi
}

cups_rig_reject() {
    CUPS_SERVER=$(cups_rig_socket) cupsreject -r "Refusing jobs for a test" "${1:?printer name}"
}

# The state of every job of the rig's scheduler, one job a line, by job number.
cups_rig_job_states() {
    local uri output
    # The scheduler's socket as the host of an IPP address.
    uri="ipp://$(cups_rig_socket | sed 's|/|%2F|g')/"
    output=$(ipptool -tv "$uri" "$CUPS_RIG_DIR/get-jobs.test") || return 1
    # The response's attributes follow its status line, one "name (type) = value"
    # a line.
    sed -n '/status-code = /,$ s/^ *job-state (enum) = //p' <<<"$output"
}

cups_rig_wait_jobs() {
    local count=${1:?job count} seconds=${2:-30} states done_count _
    for _ in $(seq $((seconds * 10))); do
        states=$(cups_rig_job_states) || states=""
        if grep -qE 'aborted|canceled' <<<"$states"; then
            cups_rig_fail "a job did not complete: $(tr '\n' ' ' <<<"$states")"
            return 1
        fi
        done_count=$(grep -c '^completed$' <<<"$states" || true)
        [ "$done_count" -ge "$count" ] && return 0
        sleep 0.1
    done
    cups_rig_fail "$count jobs did not complete within $seconds s (states: $(tr '\n' ' ' <<<"$states"))"
}

cups_rig_wait_pdfs() {
    local count=${1:?file count} seconds=${2:-30} files
    cups_rig_wait_jobs "$count" "$seconds" || return 1
    # The job is complete once cups-pdf has written its file and ended.
    files=$(find "$CUPS_RIG_DIR/pdf" -name '*.pdf' -type f | sort -V)
    if [ "$(grep -c . <<<"$files" || true)" -lt "$count" ]; then
        cups_rig_fail "fewer than $count PDF files in $CUPS_RIG_DIR/pdf: $files"
        return 1
    fi
    printf '%s\n' "$files"
}

# The jobs printed so far, in order, one a line: the printer's name, a blank and
# the job's name. The scheduler answers only a few attributes of a job it has put
# away, and not its name; the page log keeps both.
cups_rig_jobs() {
    [ -f "$CUPS_RIG_DIR/log/page_log" ] || return 0
    sort -n -u -k1,1 "$CUPS_RIG_DIR/log/page_log" | sed 's/^[0-9]* //'
}

cups_rig_stop() {
    [ -n "${CUPS_RIG_DIR:-}" ] && [ -d "$CUPS_RIG_DIR" ] || return 0
    local pid _
    if [ -f "$CUPS_RIG_DIR/cupsd.pid" ]; then
        pid=$(cat "$CUPS_RIG_DIR/cupsd.pid")
        if cups_rig_is_scheduler "$pid"; then
            kill "$pid" 2>/dev/null || true
            for _ in $(seq 100); do
                cups_rig_running "$pid" || break
                sleep 0.05
            done
            if cups_rig_is_scheduler "$pid"; then
                kill -9 "$pid" 2>/dev/null || true
            fi
        fi
        rm -f "$CUPS_RIG_DIR/cupsd.pid"
    fi
    if [ -f "$CUPS_RIG_DIR/pdf-configs" ]; then
        xargs -r rm -f <"$CUPS_RIG_DIR/pdf-configs"
        rm -f "$CUPS_RIG_DIR/pdf-configs"
    fi
    rm -f "$(cat "$CUPS_RIG_DIR/socket" 2>/dev/null)"
    if [ -f "$CUPS_RIG_DIR/own-folder" ]; then
        rm -rf "$CUPS_RIG_DIR"
    fi
}
