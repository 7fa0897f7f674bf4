# Shared by tools/wine/run and tools/wine/session (sourced, not run).
#
# A session directory holds one Wine prefix and the state of the X server,
# the persistent wineserver and the keeper window that serve it:
#   prefix/        the Wine prefix (WINEPREFIX)
#   prefix.ready   present once the prefix is initialised and configured
#   display        the X display of the session's Xvfb, e.g. ":3"
#   pids           "role pid starttime" per background process
#   owners         "pid starttime" per process that uses the session
#   keeper         path of the keeper executable (written by CMake)
#   *.log          output of the background processes

wine_loader=/usr/lib/wine/wine64
# Debian's /usr/lib/wine/wineserver wrapper adds -p0; call the binary itself.
wine_server=/usr/lib/wine/wineserver64
wine_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Environment every Wine process of a session runs with.
wine_environment() {
    local dir=$1
    export WINEPREFIX="$dir/prefix"
    export WINEARCH=win64
    export WINEDEBUG="${LOMA_WINEDEBUG:--all}"
    # No Mono or Gecko installers, no menu entries, and no debugger: on an
    # unhandled exception Wine starts winedbg, whose crash dialog waits for a
    # click (and with the dialog turned off the program ends with status 0).
    # Without it the program ends at once with the low byte of the exception
    # code as its status (5 for an access violation). LOMA_WINE_DEBUGGER=1
    # keeps winedbg, for a backtrace by hand.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    [ -n "${LOMA_WINE_DEBUGGER:-}" ] || WINEDLLOVERRIDES+=";winedbg.exe=d"
}

# Start time of a process in clock ticks since boot, or nothing if it is gone;
# together with the pid it names one process even after the pid is reused.
# Builtins only: run calls this for every program it starts.
process_start() {
    local stat
    { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 0
    # Field 2 (the command) may contain blanks; fields are counted after it.
    stat=${stat##*) }
    local fields
    read -r -a fields <<<"$stat"
    echo "${fields[19]}"
}

# True while the process with this pid and start time is running (a zombie
# has ended: only its parent has not collected it yet).
process_alive() {
    local pid=$1 start=$2 stat
    [ -n "$pid" ] && [ -n "$start" ] || return 1
    { read -r stat <"/proc/$pid/stat"; } 2>/dev/null || return 1
    stat=${stat##*) }
    local fields
    read -r -a fields <<<"$stat"
    [ "${fields[19]}" = "$start" ] && [ "${fields[0]}" != Z ]
}

# True if the session in $1 has its X server and wineserver running.
session_running() {
    local role p s xvfb= server=
    [ -f "$1/pids" ] && [ -f "$1/display" ] || return 1
    while read -r role p s; do
        case $role in
        xvfb) process_alive "$p" "$s" && xvfb=1 ;;
        server) process_alive "$p" "$s" && server=1 ;;
        esac
    done <"$1/pids"
    [ -n "$xvfb" ] && [ -n "$server" ]
}

# Path of the wineserver socket for a prefix (Debian keeps it under
# ${TMPDIR:-/tmp}/wine-XXXXXX/server-DEV-INODE/).
server_socket_present() {
    local prefix=$1 device inode
    read -r device inode < <(stat -c '%d %i' "$prefix" 2>/dev/null) || return 1
    local name
    name=$(printf 'server-%x-%x' "$device" "$inode")
    compgen -G "${TMPDIR:-/tmp}/wine-*/$name/socket" >/dev/null ||
        compgen -G "${TMPDIR:-/tmp}/.wine-$(id -u)/$name/socket" >/dev/null
}

# Walks up from a directory to the build tree that holds it (the directory
# with CMakeCache.txt) and prints that tree's session directory.
session_of_tree() {
    local dir
    dir=$(cd "$1" 2>/dev/null && pwd) || return 1
    while [ -n "$dir" ] && [ "$dir" != / ]; do
        if [ -f "$dir/CMakeCache.txt" ]; then
            echo "$dir/wine"
            return 0
        fi
        dir=$(dirname "$dir")
    done
    return 1
}
