# Opening the windows of an installed surfplot, for the scripts that test an install; sourced.
# The program loads its window module only to open the windows, so a program that renders
# fine may still be unable to open them: these checks run it with no arguments, on Qt's
# offscreen platform.

# Passes when PROGRAM maps MODULE (that very file) and is still running, its windows open,
# 1.5 s later; then ends it.
#   expect_windows_open PROGRAM MODULE
expect_windows_open() {
    local program=$1 module log pid
    module=$(realpath "$2")
    log=$(mktemp)
    QT_QPA_PLATFORM=offscreen "$program" >"$log" 2>&1 &
    pid=$!
    # The module is loaded within milliseconds on an idle machine; the bound is for a loaded one.
    local waited=0
    until maps_file "$pid" "$module"; do
        if ! is_running "$pid"; then
            local code=0
            wait "$pid" || code=$?
            windows_failure "$log" "$program exited with $code before loading $module"
        fi
        ((waited++ < 300)) || stop_and_fail "$pid" "$log" "$program did not load $module within 30 s"
        sleep 0.1
    done
    sleep 1.5
    is_running "$pid" || windows_failure "$log" "$program loaded $module but ended within 1.5 s"
    kill "$pid" 2>/dev/null || true
    wait "$pid" || true
    rm -f "$log"
}

# Passes when PROGRAM, its window module out of reach, says that the windows cannot be opened and
# exits with 1.
#   expect_windows_refused PROGRAM
expect_windows_refused() {
    local program=$1 log code=0
    log=$(mktemp)
    QT_QPA_PLATFORM=offscreen timeout 20 "$program" >"$log" 2>&1 || code=$?
    [[ $code -eq 1 ]] || windows_failure "$log" "$program without its module exited with $code, not 1"
    grep -q 'the windows cannot be opened' "$log" ||
        windows_failure "$log" "$program without its module did not say that the windows cannot be opened"
    rm -f "$log"
}

# Whether process PID has FILE mapped: the last field of a line of its maps is the file's path.
maps_file() {
    awk -v file=" $2" 'substr($0, length($0) - length(file) + 1) == file { found = 1 } END { exit !found }' \
        "/proc/$1/maps" 2>/dev/null
}

# Whether child PID is still running: a child that ended stays a zombie until it is waited for.
is_running() {
    local state
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d ' ' -f 1) || return 1
    [[ -n "$state" && "$state" != Z ]]
}

stop_and_fail() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    windows_failure "$2" "$3"
}

# Fails with MESSAGE and what the program wrote to LOG.
windows_failure() {
    echo "FAIL: $2; its output:" >&2
    sed 's/^/  /' "$1" >&2
    rm -f "$1"
    exit 1
}
