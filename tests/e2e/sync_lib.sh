# Two computers (or three) that share one program folder through Syncthing, on
# this machine: computer 1 ("here", the program folder of e2e_lib.sh), computer 2
# ("there") and, for a test that asks for it, computer 3. Each has a Syncthing daemon of its own on loopback, its own X display with
# openbox, and runs the program in a UTS and PID namespace of its own with its own
# host name, runtime and state folders and accessibility bus, so the two programs
# see each other only through the files the daemons carry. Sourced after
# e2e_lib.sh (and a11y_lib.sh, whose helpers run on either computer through `on`).
#
#   sync_rig_start [COUNT]     everything above for two computers (or COUNT), the
#                              folders empty but for what the test wrote into
#                              computer 1's beforehand
#   on N COMMAND...            runs a command on computer N: its display, bus and
#                              program folder (E2E_APP_DIR)
#   sync_start_program N       starts the program on computer N
#   sync_settle [SECONDS]      scans every folder and waits until all hold the same
#   sync_wait_for SECONDS WHAT COMMAND...
#                              settles again and again until COMMAND succeeds
#   sync_apart / sync_together pause and resume the links between them
#   sync_same_bytes            whether every folder holds the same files, byte for
#                              byte (Syncthing's own files left aside)
#   sync_told N                the titles of the message boxes computer N shows

# The tests' arguments after the program's (e2e_lib.sh): the store tool and the
# first of the loopback ports the test's daemons take.
SYNC_STORE_TOOL=${2:?usage: $0 dederuv store_tool port_base}
SYNC_PORT_BASE=${3:?usage: $0 dederuv store_tool port_base}
SYNC_FOLDER_ID=dederuv
# How many computers the rig plays; sync_rig_start may ask for three.
SYNC_COUNT=2
SYNC_HOSTNAMES=("" desk laptop tablet)
SYNC_APP_DIRS=("" "$E2E_APP_DIR" "$E2E_ROOT/app2" "$E2E_ROOT/app3")
SYNC_DISPLAYS=()
SYNC_X_PIDS=()
SYNC_WM_PIDS=()
SYNC_BUSES=()
SYNC_BUS_PIDS=()
SYNC_APP_PIDS=()
SYNC_DAEMON_PIDS=()
SYNC_IDS=()
SYNC_GUI_PORTS=()
SYNC_LISTEN_PORTS=()
SYNC_API_KEYS=()

# The numbers of the computers, one a line.
sync_computers() {
    seq 1 "$SYNC_COUNT"
}

# The numbers of the computers other than N.
sync_others() {
    local m
    for m in $(sync_computers); do
        [ "$m" = "$1" ] || echo "$m"
    done
}

# Prints computer N's folder path of FILE, or the folder itself.
sync_dir() {
    echo "${SYNC_APP_DIRS[$1]}${2:+/$2}"
}

on() {
    local n=$1
    shift
    DISPLAY=${SYNC_DISPLAYS[$n]:-} DBUS_SESSION_BUS_ADDRESS=${SYNC_BUSES[$n]:-} \
        E2E_APP_DIR=${SYNC_APP_DIRS[$n]} "$@"
}

# What a failure shows of the rig besides what fail() shows of computer 1.
sync_rig_report() {
    local n
    for n in $(sync_computers); do
        echo "--- computer $n (${SYNC_HOSTNAMES[$n]}): windows" >&2
        [ -n "${SYNC_DISPLAYS[$n]:-}" ] && DISPLAY=${SYNC_DISPLAYS[$n]} command wmctrl -l >&2 || true
        echo "--- computer $n: program folder" >&2
        ls -la "${SYNC_APP_DIRS[$n]}" >&2 || true
        echo "--- computer $n: what a start would find, and the texts" >&2
        "$SYNC_STORE_TOOL" show "${SYNC_APP_DIRS[$n]}" >&2 || true
        "$SYNC_STORE_TOOL" texts "${SYNC_APP_DIRS[$n]}" >&2 || true
        [ -n "${SYNC_BUSES[$n]:-}" ] &&
            echo "--- computer $n: tabs: $(on "$n" a11y_tabs Dederuv 2>/dev/null); listed: $(sync_listed "$n" 2>/dev/null)" >&2
        [ -n "${SYNC_DISPLAYS[$n]:-}" ] && echo "--- computer $n: message boxes: $(sync_told "$n" | paste -sd '|')" >&2
        [ -n "${SYNC_BUSES[$n]:-}" ] && sync_told_words "$n" >&2
        [ -f "$E2E_ROOT/app$n.log" ] && { echo "--- computer $n: program output" >&2; cat "$E2E_ROOT/app$n.log" >&2; }
        [ -f "$E2E_ROOT/sync$n.log" ] && { echo "--- computer $n: Syncthing, last lines" >&2; tail -n 40 "$E2E_ROOT/sync$n.log" >&2; }
    done
    for n in $(sync_others 1); do
        echo "--- files that differ between computer 1 and computer $n (size, modification time)" >&2
        sync_differences 1 "$n" >&2 || true
    done
    return 0
}

# The files of computer N's folder: each one's size, modification time to the
# nanosecond and name, one a line; Syncthing's own files and the
# program (which .stignore keeps out) left aside.
sync_file_list() {
    (cd "${SYNC_APP_DIRS[$1]}" && find . -path ./.stfolder -prune -o -type f \
        ! -name .stignore ! -path ./dederuv ! -name '.syncthing.*.tmp' -printf '%s %T@ %P\n')
}

# Prints each file that computers N and M do not hold alike (missing on one, or
# other bytes) with its size and modification time on both. Fails when there is
# any.
sync_differences() {
    local a=$1 b=$2 name size time alike=0
    local -A of_a=() of_b=()
    while read -r size time name; do of_a[$name]="$size $time"; done < <(sync_file_list "$a")
    while read -r size time name; do of_b[$name]="$size $time"; done < <(sync_file_list "$b")
    while read -r name; do
        cmp -s "$(sync_dir "$a" "$name")" "$(sync_dir "$b" "$name")" && continue
        echo "$name: computer $a ${of_a[$name]:-missing}, computer $b ${of_b[$name]:-missing}"
        alike=1
    done < <(printf '%s\n' "${!of_a[@]}" "${!of_b[@]}" | sort -u)
    return "$alike"
}

# Whether every computer's folder holds the same files as computer 1's, byte for
# byte.
sync_same_bytes() {
    local n
    for n in $(sync_others 1); do
        sync_differences 1 "$n" >/dev/null || return 1
    done
}

# The titles of the message boxes (dialog windows other than the program's own
# dialogs a test opened) that computer N shows, one a line.
sync_told() {
    local id types
    for id in $(DISPLAY=${SYNC_DISPLAYS[$1]} command wmctrl -l 2>/dev/null | awk '{ print $1 }'); do
        types=$(DISPLAY=${SYNC_DISPLAYS[$1]} command xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null) || continue
        [[ $types == *_DIALOG* ]] || continue
        DISPLAY=${SYNC_DISPLAYS[$1]} command wmctrl -l 2>/dev/null |
            awk -v id="$id" '$1 == id { sub(/^[^ ]+ +[^ ]+ +[^ ]+ /, ""); print }'
    done
}

# Stopped by e2e_cleanup, the program first, then what it ran on, then the daemons,
# so that nothing writes into the folders while they go.
sync_rig_stop() {
    local n pid
    for n in $(sync_computers); do
        pid=${SYNC_APP_PIDS[$n]:-}
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    for n in $(sync_computers); do
        for pid in "${SYNC_WM_PIDS[$n]:-}" "${SYNC_X_PIDS[$n]:-}" "${SYNC_BUS_PIDS[$n]:-}" \
            "${SYNC_DAEMON_PIDS[$n]:-}"; do
            [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
        done
    done
    for n in $(sync_computers); do
        pid=${SYNC_DAEMON_PIDS[$n]:-}
        [ -n "$pid" ] && wait "$pid" 2>/dev/null || true
    done
    return 0
}

# Calls computer N's REST API: sync_api N METHOD PATH. A refused or failed call
# prints nothing and fails.
sync_api() {
    curl -fsS --max-time 60 -X "$2" -H "X-API-Key: ${SYNC_API_KEYS[$1]}" \
        "http://127.0.0.1:${SYNC_GUI_PORTS[$1]}$3" 2>>"$E2E_ROOT/curl.log"
}

# Whether something answers on loopback port $1.
sync_port_taken() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# The configuration of computer N, made from the one `syncthing generate` wrote
# (so every setting not named here keeps the engine's default): its folder shared
# with every other computer, each at a fixed loopback address; no discovery, relays,
# NAT traversal, usage or crash reports and upgrades, so nothing leaves the
# loopback. The tests force their scans; the watcher's short delay only lets
# changes go out between them as they would for a person.
sync_write_config() {
    local n=$1 m others=()
    for m in $(sync_others "$n"); do
        others+=("${SYNC_IDS[$m]}" "${SYNC_HOSTNAMES[$m]}" "tcp://127.0.0.1:${SYNC_LISTEN_PORTS[$m]}")
    done
    /usr/bin/python3 - "$E2E_ROOT/sync$n/config.xml" "$SYNC_FOLDER_ID" "${SYNC_APP_DIRS[$n]}" \
        "${SYNC_IDS[$n]}" "${SYNC_HOSTNAMES[$n]}" "tcp://127.0.0.1:${SYNC_LISTEN_PORTS[$n]}" \
        "127.0.0.1:${SYNC_GUI_PORTS[$n]}" "${SYNC_API_KEYS[$n]}" "${others[@]}" <<'PYTHON'
import copy, sys
import xml.etree.ElementTree as ET
path, folder_id, folder_path, my_id, my_name, listen, gui_address, api_key = sys.argv[1:9]
# Each other computer as its ID, name and address.
others = [sys.argv[i:i + 3] for i in range(9, len(sys.argv), 3)]
tree = ET.parse(path)
root = tree.getroot()
defaults = root.find("defaults")
for old in root.findall("folder") + root.findall("device"):
    root.remove(old)
def device(device_id, name, address):
    element = copy.deepcopy(defaults.find("device"))
    element.set("id", device_id)
    element.set("name", name)
    element.find("address").text = address
    return element
folder = copy.deepcopy(defaults.find("folder"))
folder.set("id", folder_id)
folder.set("label", "Dederuv")
folder.set("path", folder_path)
folder.set("fsWatcherDelayS", "1")
for old in folder.findall("device"):
    folder.remove(old)
for device_id in [my_id] + [other[0] for other in others]:
    ET.SubElement(folder, "device", {"id": device_id, "introducedBy": ""})
root.insert(0, folder)
root.insert(1, device(my_id, my_name, "dynamic"))
for place, (other_id, other_name, other_address) in enumerate(others, 2):
    root.insert(place, device(other_id, other_name, other_address))
gui = root.find("gui")
gui.find("address").text = gui_address
gui.find("apikey").text = api_key
options = root.find("options")
for name, value in {
    "listenAddress": listen,
    "globalAnnounceEnabled": "false",
    "localAnnounceEnabled": "false",
    "relaysEnabled": "false",
    "natEnabled": "false",
    "stunKeepaliveStartS": "0",
    "startBrowser": "false",
    "urAccepted": "-1",
    "autoUpgradeIntervalH": "0",
    "crashReportingEnabled": "false",
    "reconnectionIntervalS": "1",
    # Not niced below the programs it keeps up with on a busy machine.
    "setLowPriority": "false",
}.items():
    options.find(name).text = value
tree.write(path)
PYTHON
}

# Writes the ignore file the README gives for Syncthing into $1: the notes are
# what is shared, not the program. A lock file an earlier version left in the
# folder goes too, as it does where the folder is shared without that file.
sync_write_ignore() {
    local readme ignore
    readme="$(dirname "${BASH_SOURCE[0]}")/../../README.md"
    ignore=$(awk '/^## Notes on several computers/ { section = 1; next }
        section && /^## / { exit }
        section && /^```/ { if (block) exit; block = 1; next }
        block { print }' "$readme")
    [ -n "$ignore" ] || fail "the README gives no ignore file for Syncthing"
    printf '!/Dederuv.lock\n%s\n' "$ignore" >"$1"
}

# Starts the daemons on the ports from $1 on (two for each computer: the listening
# ones, then the API's) and waits until each answers as itself and all are
# connected. Another test's daemons may hold those
# ports (another worktree running the same test): then the next block is tried.
sync_start_daemons() {
    local base=$1 attempt n port p taken
    for n in $(sync_computers); do
        mkdir -p "$E2E_ROOT/sync$n"
        syncthing generate --home="$E2E_ROOT/sync$n" --no-default-folder --skip-port-probing \
            >"$E2E_ROOT/sync$n.log" 2>&1 || fail "computer $n: syncthing generate failed"
        SYNC_IDS[n]=$(syncthing serve --home="$E2E_ROOT/sync$n" --device-id) ||
            fail "computer $n: no device ID"
        # A key of this run's own: the API is the only way in.
        SYNC_API_KEYS[n]=$(head -c 24 /dev/urandom | base64 | tr -d '/+=')
        mkdir -p "${SYNC_APP_DIRS[$n]}/.stfolder"
        sync_write_ignore "${SYNC_APP_DIRS[$n]}/.stignore"
    done
    for attempt in 0 1 2 3 4 5; do
        port=$((base + attempt * 200))
        taken=""
        for n in $(sync_computers); do
            SYNC_LISTEN_PORTS[n]=$((port + n - 1))
            SYNC_GUI_PORTS[n]=$((port + SYNC_COUNT + n - 1))
            for p in "${SYNC_LISTEN_PORTS[$n]}" "${SYNC_GUI_PORTS[$n]}"; do
                sync_port_taken "$p" && taken=$p
            done
        done
        [ -n "$taken" ] && continue
        for n in $(sync_computers); do
            sync_write_config "$n"
            STNODEFAULTFOLDER=1 STNOUPGRADE=1 syncthing serve --home="$E2E_ROOT/sync$n" \
                --no-browser --no-restart --no-upgrade --logflags=3 >>"$E2E_ROOT/sync$n.log" 2>&1 &
            SYNC_DAEMON_PIDS[n]=$!
        done
        if sync_wait_daemons; then
            sync_wait_connected 30 || fail "the Syncthing daemons did not connect"
            return 0
        fi
        for n in $(sync_computers); do
            kill "${SYNC_DAEMON_PIDS[$n]}" 2>/dev/null || true
            wait "${SYNC_DAEMON_PIDS[$n]}" 2>/dev/null || true
            SYNC_DAEMON_PIDS[n]=""
        done
    done
    fail "no free block of $((2 * SYNC_COUNT)) ports from $base for the Syncthing daemons"
}

# Waits until each daemon answers its API with its own device ID and listens for
# the other; fails at once when one ended.
sync_wait_daemons() {
    local n status
    for n in $(sync_computers); do
        for _ in $(seq 300); do
            kill -0 "${SYNC_DAEMON_PIDS[$n]}" 2>/dev/null || return 1
            status=$(sync_api "$n" GET /rest/system/status) &&
                [ "$(jq -r .myID <<<"$status")" = "${SYNC_IDS[$n]}" ] &&
                jq -e --arg a "tcp://127.0.0.1:${SYNC_LISTEN_PORTS[$n]}" \
                    '.connectionServiceStatus[$a].error == null' <<<"$status" >/dev/null &&
                break
            status=""
            sleep 0.1
        done
        [ -n "$status" ] || return 1
    done
}

# Whether computer N is connected to every other one.
sync_connected() {
    local connections m
    connections=$(sync_api "$1" GET /rest/system/connections) || return 1
    for m in $(sync_others "$1"); do
        jq -e --arg id "${SYNC_IDS[$m]}" '.connections[$id].connected' <<<"$connections" \
            >/dev/null || return 1
    done
}

# Whether computer N is connected to none of the others.
sync_alone() {
    local connections m
    connections=$(sync_api "$1" GET /rest/system/connections) || return 1
    for m in $(sync_others "$1"); do
        jq -e --arg id "${SYNC_IDS[$m]}" '.connections[$id].connected | not' <<<"$connections" \
            >/dev/null || return 1
    done
}

sync_wait_connected() {
    local seconds=$1 n all
    for _ in $(seq $((seconds * 5))); do
        all=1
        for n in $(sync_computers); do
            sync_connected "$n" || { all=0; break; }
        done
        [ "$all" = 1 ] && return 0
        sleep 0.2
    done
    return 1
}

# One look at whether all folders hold the same: each daemon idle, needing
# nothing, finding every other complete and having seen each other's latest
# change (the sequence of its index). Prints what it found, for the next look to
# compare.
sync_in_step() {
    local n m status completion found=""
    local -A own=() seen=()
    for n in $(sync_computers); do
        status=$(sync_api "$n" GET "/rest/db/status?folder=$SYNC_FOLDER_ID") || return 1
        jq -e '.state == "idle" and .needTotalItems == 0 and .pullErrors == 0' \
            <<<"$status" >/dev/null || return 1
        own[$n]=$(jq -r .sequence <<<"$status")
        for m in $(sync_others "$n"); do
            completion=$(sync_api "$n" GET \
                "/rest/db/completion?folder=$SYNC_FOLDER_ID&device=${SYNC_IDS[$m]}") || return 1
            jq -e '.completion == 100 and .needItems == 0 and .needDeletes == 0' \
                <<<"$completion" >/dev/null || return 1
            seen[$n.$m]=$(jq -r .sequence <<<"$completion")
        done
        found+="$(jq -c '[.sequence, .globalTotalItems, .globalBytes, .globalDeleted]' <<<"$status")"
    done
    for n in $(sync_computers); do
        for m in $(sync_others "$n"); do
            [ "${seen[$n.$m]}" = "${own[$m]}" ] || return 1
        done
    done
    echo "$found"
}

# Scans every folder (each scan is done when its call returns) and waits up to
# $1 seconds until all hold the same twice in a row with nothing changed between.
sync_settle() {
    local seconds=${1:-60} n m last="" now
    local deadline=$((SECONDS + seconds))
    while [ "$SECONDS" -lt "$deadline" ]; do
        for n in $(sync_computers); do
            sync_api "$n" POST "/rest/db/scan?folder=$SYNC_FOLDER_ID" >/dev/null ||
                fail "computer $n: the forced scan failed"
        done
        if now=$(sync_in_step); then
            [ "$now" = "$last" ] && return 0
            last=$now
            continue
        fi
        last=""
        sleep 0.2
    done
    for n in $(sync_computers); do
        echo "--- computer $n: folder status, completion of the others" >&2
        sync_api "$n" GET "/rest/db/status?folder=$SYNC_FOLDER_ID" >&2 || true
        for m in $(sync_others "$n"); do
            sync_api "$n" GET "/rest/db/completion?folder=$SYNC_FOLDER_ID&device=${SYNC_IDS[$m]}" >&2 || true
        done
        echo >&2
    done
    fail "the folders did not come to hold the same within $seconds s"
}

# Settles and checks until COMMAND succeeds, up to $1 seconds: what the programs
# do with what arrived (a note brought in, a list written) goes out again.
sync_wait_for() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    while :; do
        sync_settle "$seconds"
        "$@" && return 0
        [ "$SECONDS" -lt "$deadline" ] || fail "$what: not so within $seconds s"
        sleep 0.5
    done
}

# Being apart: each daemon pauses every other. Being together again waits until
# all are connected.
sync_apart() {
    local n m all
    for n in $(sync_computers); do
        for m in $(sync_others "$n"); do
            sync_api "$n" POST "/rest/system/pause?device=${SYNC_IDS[$m]}" >/dev/null ||
                fail "computer $n: the pause failed"
        done
    done
    for _ in $(seq 100); do
        all=1
        for n in $(sync_computers); do
            sync_alone "$n" || { all=0; break; }
        done
        [ "$all" = 1 ] && return 0
        sleep 0.1
    done
    fail "the daemons stayed connected after the pause"
}

# While apart: each daemon scans its own folder, so that what changed there is in
# its index when they meet again.
sync_scan_apart() {
    local n
    for n in $(sync_computers); do
        sync_api "$n" POST "/rest/db/scan?folder=$SYNC_FOLDER_ID" >/dev/null ||
            fail "computer $n: the forced scan failed"
    done
}

sync_together() {
    local n m
    for n in $(sync_computers); do
        for m in $(sync_others "$n"); do
            sync_api "$n" POST "/rest/system/resume?device=${SYNC_IDS[$m]}" >/dev/null ||
                fail "computer $n: the resume failed"
        done
    done
    sync_wait_connected 60 || fail "the daemons did not connect again after the pause"
}

# Computer N's display, openbox on it and its accessibility bus (see a11y_lib.sh).
sync_start_desktop() {
    local n=$1 out
    e2e_start_display
    SYNC_DISPLAYS[n]=$DISPLAY
    SYNC_X_PIDS[n]=$E2E_X_PID
    SYNC_WM_PIDS[n]=$E2E_WM_PID
    E2E_X_PID=""
    E2E_WM_PID=""
    out=$(a11y_session_bus "$E2E_ROOT/a11y-runtime$n") ||
        fail "computer $n: the session bus did not start"
    SYNC_BUSES[n]=$(sed -n 1p <<<"$out")
    SYNC_BUS_PIDS[n]=$(sed -n 2p <<<"$out")
    on "$n" dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null || fail "computer $n: the accessibility bus did not start"
}

sync_rig_start() {
    local base=$SYNC_PORT_BASE n
    SYNC_COUNT=${1:-2}
    for n in $(sync_others 1); do
        mkdir -p "${SYNC_APP_DIRS[$n]}"
        cp "$E2E_PROGRAM" "${SYNC_APP_DIRS[$n]}/dederuv"
    done
    # Computer 1's last, so that the test's own DISPLAY is computer 1's.
    for n in $(sync_computers | sort -rn); do
        sync_start_desktop "$n"
    done
    sync_start_daemons "$base"
    sync_settle 60
}

# Starts the program on computer N: its own host name in a UTS namespace, its own
# processes in a PID namespace (the program is the first of them, and the
# namespace ends with it), and runtime and state folders of its own.
sync_start_program() {
    local n=$1
    mkdir -p -m 700 "$E2E_ROOT/runtime$n" "$E2E_ROOT/state$n"
    (cd "${SYNC_APP_DIRS[$n]}" && DISPLAY=${SYNC_DISPLAYS[$n]} \
        DBUS_SESSION_BUS_ADDRESS=${SYNC_BUSES[$n]} QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        XDG_RUNTIME_DIR=$E2E_ROOT/runtime$n XDG_STATE_HOME=$E2E_ROOT/state$n \
        exec unshare --uts --pid --fork --mount-proc --kill-child \
        sh -c 'hostname "$1" && exec ./dederuv' sh "${SYNC_HOSTNAMES[$n]}") \
        >>"$E2E_ROOT/app$n.log" 2>&1 &
    SYNC_APP_PIDS[n]=$!
}

# Whether the program on computer N is still running.
sync_running() {
    kill -0 "${SYNC_APP_PIDS[$1]}" 2>/dev/null
}

# Closes the Control Center of computer N and waits until its program has ended.
sync_quit_program() {
    local n=$1 cc
    cc=$(on "$n" e2e_wait_window Dederuv 10) || fail "computer $n: no Control Center to close"
    on "$n" wmctrl -i -c "$cc"
    for _ in $(seq 100); do
        sync_running "$n" || { wait "${SYNC_APP_PIDS[$n]}" 2>/dev/null || true; SYNC_APP_PIDS[n]=""; return 0; }
        sleep 0.1
    done
    fail "computer $n: the program did not end"
}

# Starts the program on every computer, computer 1 first, waits for each Control
# Center and lets what the starts wrote go across.
sync_start_programs() {
    local n
    for n in $(sync_computers); do
        sync_start_program "$n"
        on "$n" e2e_wait_window Dederuv 20 >/dev/null ||
            fail "computer $n: the Control Center did not show"
    done
    sync_settle 60
}

# Starts the program once more on computer N, in the namespaces of the one that
# runs there (the same computer), and waits until that start has ended; fails
# when it does not end, ends with an error or shows a window of its own.
sync_start_again() {
    local n=$1 inside pid status=0 windows=""
    inside=$(pgrep -P "${SYNC_APP_PIDS[$n]}" | head -1) ||
        fail "computer $n: no running program to start beside"
    (cd "${SYNC_APP_DIRS[$n]}" && DISPLAY=${SYNC_DISPLAYS[$n]} \
        DBUS_SESSION_BUS_ADDRESS=${SYNC_BUSES[$n]} QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        XDG_RUNTIME_DIR=$E2E_ROOT/runtime$n XDG_STATE_HOME=$E2E_ROOT/state$n \
        exec nsenter --target "$inside" --uts --pid --mount --wdns="$PWD" ./dederuv) \
        >>"$E2E_ROOT/app$n.log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        # Inside its namespace a program's windows carry the pid it has there,
        # so the later start's own would be a second Control Center.
        windows+=$(on "$n" command wmctrl -l 2>/dev/null | grep ' Dederuv$' | sed 1d || true)
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "computer $n: the start beside the running program did not end"
    wait "$pid" || status=$?
    expect_eq "$status" 0 "computer $n: exit status of the start beside the running program"
    [ -z "$windows" ] || fail "computer $n: the start beside the running program showed a Control Center of its own"
    sync_running "$n" || fail "computer $n: the running program ended at a start beside it"
}

# Types $3 at the end of the open note window titled $2 on computer N, then gives
# the focus to that computer's Control Center, which saves the note.
sync_type_into() {
    local n=$1 title=$2 text=$3 pad cc
    pad=$(on "$n" e2e_wait_window "$title" 10) || fail "computer $n: no note window $title"
    cc=$(on "$n" e2e_wait_window Dederuv 10) || fail "computer $n: no Control Center"
    on "$n" wmctrl -i -a "$pad"
    sleep 0.5
    on "$n" xdotool key ctrl+End
    on "$n" e2e_type "$text" 20
    on "$n" wmctrl -i -a "$cc"
    sleep 0.5
}

# Writes a note through computer N's new-note dialog: title $2, text $3, into the
# Control Center's current category, and closes the dialog.
sync_new_note() {
    local n=$1 title=$2 text=$3 cc dialog
    cc=$(on "$n" e2e_wait_window Dederuv 10) || fail "computer $n: no Control Center"
    on "$n" wmctrl -i -a "$cc"
    sleep 0.5
    on "$n" xdotool key ctrl+n
    dialog=$(on "$n" e2e_wait_window "Writing Jotlet..." 10) ||
        fail "computer $n: Ctrl+N did not open the new-note dialog"
    sleep 0.5
    on "$n" e2e_type "$title" 20
    on "$n" xdotool key Tab
    on "$n" e2e_type "$text" 20
    on "$n" xdotool key alt+a
    on "$n" e2e_wait_window "$title" 10 >/dev/null ||
        fail "computer $n: Apply did not open the new note's window"
    sleep 0.5
    on "$n" wmctrl -i -a "$dialog"
    sleep 0.3
    on "$n" xdotool key alt+d
    sleep 0.5
}

# The titles computer N's Control Center lists on its current tab, joined by "|",
# as a screen reader reads them.
sync_listed() {
    on "$1" a11y_names Dederuv "list item"
}

# The titles of category $2 in computer N's store, in order, joined by "|".
sync_stored_titles() {
    "$SYNC_STORE_TOOL" texts "$(sync_dir "$1")" | sed -n "s/^$2\.[0-9]* \([^:]*\):.*/\1/p" | paste -sd '|'
}

# Waits up to $2 seconds until what computer N's Control Center lists is what its
# store lists for the current category ($3).
sync_wait_listed_as_stored() {
    local n=$1 seconds=$2 category=${3:-1}
    for _ in $(seq $((seconds * 5))); do
        [ "$(sync_listed "$n")" = "$(sync_stored_titles "$n" "$category")" ] && return 0
        sleep 0.2
    done
    return 1
}

# Waits up to $2 seconds until file $3 of computer N holds the text $4.
sync_wait_file_holds() {
    local n=$1 seconds=$2 file=$3 text=$4
    for _ in $(seq $((seconds * 10))); do
        grep -qF -- "$text" "$(sync_dir "$n" "$file")" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Whether computer N's store lists every note file a start would find, counts
# as many categories as have titles, and has no category titled as a start
# titles one whose title was lost ("Category 3").
sync_store_nothing_lost() {
    local shown titled
    shown=$("$SYNC_STORE_TOOL" show "$(sync_dir "$1")")
    [[ $shown != *lost:* ]] || return 1
    titled=$(grep -o '{' <<<"$shown" | wc -l)
    [[ $shown == *" count $titled" ]] || return 1
    ! grep -qE '(^|\} )Category [0-9]+\{' <<<"$shown"
}

# Whether computer N's store is whole as a start would find it: nothing lost,
# and each listed note's files its own.
sync_store_whole() {
    sync_store_nothing_lost "$1" || return 1
    [[ $("$SYNC_STORE_TOOL" show "$(sync_dir "$1")") != *'!'* ]]
}

# Whether each note computer N's store lists holds its own text: a note the test
# wrote holds its title and " text" first, and a version the program kept as a
# note of its own is titled so, with " (...)" after.
sync_notes_own() {
    local line title text base
    while IFS= read -r line; do
        title=${line#* }
        title=${title%%: *}
        text=${line#*: }
        base=$(sed -E 's/ \([^)]*\)$//' <<<"$title")
        [[ $text == "$base text"* ]] || return 1
    done < <("$SYNC_STORE_TOOL" texts "$(sync_dir "$1")")
}

# How many notes computer N's store lists with a line of `store_tool texts`
# matching the extended pattern $2 ("^1\.[0-9]+ Plans: Plans text$").
sync_count_notes() {
    "$SYNC_STORE_TOOL" texts "$(sync_dir "$1")" | grep -cE -- "$2" || true
}

# The category titles of computer N's store, joined by "|".
sync_stored_categories() {
    "$SYNC_STORE_TOOL" show "$(sync_dir "$1")" | sed -E 's/\{[^}]*\} /\n/g' | sed '$d' | paste -sd '|'
}

# Whether computer N's Control Center shows its store's categories as its tabs
# and on each tab the notes stored there, as a screen reader reads them; each
# tab is pressed in turn, and the first is current again at the end.
sync_all_listed() {
    local n=$1 c=0 title titles listed
    titles=$(sync_stored_categories "$n")
    [ "$(on "$n" a11y_tabs Dederuv)" = "$titles" ] || return 1
    while IFS= read -r title; do
        c=$((c + 1))
        on "$n" a11y_press Dederuv "page tab" "$title" || return 1
        for _ in $(seq 10); do
            listed=$(sync_listed "$n")
            [ "$listed" = "$(sync_stored_titles "$n" "$c")" ] && break
            sleep 0.2
        done
        [ "$listed" = "$(sync_stored_titles "$n" "$c")" ] || return 1
    done < <(tr '|' '\n' <<<"$titles")
    on "$n" a11y_press Dederuv "page tab" "${titles%%|*}" || return 1
}

# Prints the computers that show a message box, with the boxes' titles
# ("2: Dederuv"), one a line; fails when none does.
sync_told_anywhere() {
    local n told found=1
    for n in $(sync_computers); do
        told=$(sync_told "$n" | paste -sd '|')
        [ -n "$told" ] && { echo "$n: $told"; found=0; }
    done
    return "$found"
}

# Deletes the note titled $2 on computer N through its list and the Delete key,
# answering the question, and waits until its store no longer lists it.
sync_delete_note() {
    local n=$1 title=$2
    on "$n" a11y_press Dederuv "list item" "$title" || fail "computer $n: $title could not be selected"
    sleep 0.3
    on "$n" wmctrl -i -a "$(on "$n" e2e_wait_window Dederuv 5)"
    sleep 0.5
    on "$n" xdotool key Delete
    on "$n" e2e_wait_window Dederuv 5 _DIALOG >/dev/null || fail "computer $n: Delete did not ask first"
    sleep 0.3
    on "$n" xdotool key Return
    for _ in $(seq 50); do
        [ "$(sync_count_notes "$n" "^[0-9]+\.[0-9]+ $title: ")" = 0 ] && return 0
        sleep 0.1
    done
    fail "computer $n: $title is still stored after the delete"
}

# Retitles the note titled $2 on computer N to $3 through its list, Edit >
# Rename (the menu's first item) and the retitling dialog, and waits until its
# store lists the new title. A menu that was not open yet when the keys came is
# asked for again.
sync_retitle_note() {
    local n=$1 title=$2 new=$3 cc dialog=""
    on "$n" a11y_press Dederuv "list item" "$title" || fail "computer $n: $title could not be selected"
    sleep 0.3
    cc=$(on "$n" e2e_wait_window Dederuv 5) || fail "computer $n: no Control Center"
    for _ in 1 2 3; do
        on "$n" wmctrl -i -a "$cc"
        sleep 0.5
        on "$n" xdotool key alt+e
        sleep 0.6
        on "$n" xdotool key Return
        dialog=$(on "$n" e2e_wait_window "Renaming Dederuv..." 5) && break
        on "$n" xdotool key Escape
    done
    [ -n "$dialog" ] || fail "computer $n: Edit > Rename did not open the retitling dialog"
    on "$n" wmctrl -i -a "$dialog"
    sleep 0.5
    on "$n" xdotool key ctrl+a
    on "$n" e2e_type "$new" 20
    on "$n" xdotool key Return
    for _ in $(seq 50); do
        [ "$(sync_count_notes "$n" "^[0-9]+\.[0-9]+ $new: ")" = 1 ] && return 0
        sleep 0.1
    done
    fail "computer $n: the new title $new was not stored"
}

# Prints "x y", the centre on the screen of the shown object of role $3 named $4
# in computer N's window titled $2, as a screen reader finds it; fails when there
# is none. For a control that a screen reader can find but not press.
sync_a11y_centre() {
    on "$1" /usr/bin/python3 - "$(dirname "${BASH_SOURCE[0]}")" "$2" "$3" "$4" <<'PYTHON'
import sys
sys.path.insert(0, sys.argv[1])
import a11y
title, role, name = sys.argv[2:]
bus = a11y.Bus()
window = bus.window(title)
if window is None:
    sys.exit(1)
for ref, _ in bus.walk(window):
    if bus.role(ref) == role and bus.name(ref) == name:
        x, y, w, h = bus.node(ref).GetExtents(0, dbus_interface="org.a11y.atspi.Component")
        print(int(x) + int(w) // 2, int(y) + int(h) // 2)
        sys.exit(0)
sys.exit(1)
PYTHON
}

# Prints what each message box computer N shows says, as a screen reader reads
# it: its title, then its labels, on a line.
sync_told_words() {
    on "$1" /usr/bin/python3 - "$(dirname "${BASH_SOURCE[0]}")" <<'PYTHON' 2>/dev/null || true
import sys
sys.path.insert(0, sys.argv[1])
import a11y
bus = a11y.Bus()
for window in bus.windows():
    if bus.role(window) == "frame" or not bus.shown(window):
        continue
    words = [bus.name(ref) for ref, _ in bus.walk(window) if bus.role(ref) == "label"]
    print(f"    {bus.name(window)}: " + " ".join(w.replace("\r", " ").replace("\n", " ") for w in words))
PYTHON
}
