# Shared set-up of the project's scripts: packages, builds, a Wine prefix and a virtual display.
# Source it; every function stops the script with a message on failure.

set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
readonly ROOT

# Debian packages the build, the tests and the demo need.
readonly REQUIRED_PACKAGES=(
    cmake ninja-build g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix mingw-w64-tools
    wine64 libwine-dev fonts-wine fonts-liberation fonts-droid-fallback xvfb xauth googletest librsvg2-bin icoutils imagemagick
)

say() { printf '%s\n' "$*" >&2; }
die() { say "error: $*"; exit 1; }

# Installs the packages that are missing (the given ones, or all the project needs), through sudo when
# not root.
ensure_packages() {
    local wanted=("$@") missing=() package
    [ ${#wanted[@]} -gt 0 ] || wanted=("${REQUIRED_PACKAGES[@]}")
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ ! -r /etc/debian_version ] || ! command -v apt-get >/dev/null; then
        die "this is not a Debian system; install the equivalents of: ${missing[*]}"
    fi
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || die "missing packages and no sudo: ${missing[*]}"
        sudo=(sudo)
    fi
    say "installing: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
}

# Configures (once) and builds one preset.
build_preset() {
    local preset=$1
    if [ ! -f "$ROOT/build/$preset/build.ninja" ]; then
        cmake -S "$ROOT" --preset "$preset" >/dev/null
    fi
    local log; log=$(mktemp)
    if ! cmake --build "$ROOT/build/$preset" -- -k 0 >"$log" 2>&1; then
        grep -vE '^\[[0-9]+/[0-9]+\] ' "$log" >&2 || true
        rm -f "$log"
        die "the $preset build failed"
    fi
    rm -f "$log"
}

find_wine() {
    WINE64_LOADER=""
    local candidate
    for candidate in /usr/lib/wine/wine64 /usr/lib64/wine/wine64 "$(command -v wine64 || true)"; do
        [ -n "$candidate" ] && [ -x "$candidate" ] && { WINE64_LOADER=$candidate; break; }
    done
    [ -n "$WINE64_LOADER" ] || die "wine64 not found"
    local dir; dir=$(dirname "$WINE64_LOADER")
    WINESERVER_BIN=""
    for candidate in "$dir/wineserver64" "$dir/wineserver" "$(command -v wineserver || true)"; do
        [ -n "$candidate" ] && [ -x "$candidate" ] && { WINESERVER_BIN=$candidate; break; }
    done
    [ -n "$WINESERVER_BIN" ] || die "wineserver not found"
}

# Points Wine at the prefix of this checkout with the given name, in the user's cache folder.
use_prefix() {
    find_wine
    local cache="${XDG_CACHE_HOME:-$HOME/.cache}/r512k-diagnosis"
    local key; key=$(printf '%s' "$ROOT" | sha1sum | cut -c1-12)
    export WINEPREFIX="$cache/$1-$key"
    # The 64-bit loader itself, so that an installed wine32 is never picked on a kernel without 32-bit support.
    export WINELOADER=$WINE64_LOADER WINESERVER=$WINESERVER_BIN
    export WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
    export WINEARCH=win64
}

# Whether the prefix is missing or was made by an older version of the steps that make it.
prefix_outdated() { [ "$(cat "$WINEPREFIX/.prepared" 2>/dev/null)" != "$1" ]; }

# Makes a fresh 64-bit prefix at $WINEPREFIX with one virtual desktop.
create_prefix() {
    say "preparing the Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    "$WINELOADER" wineboot -i >/dev/null 2>&1 || die "wineboot failed"
    # One virtual desktop: windows are placed and shown by Wine itself, without waiting for the X server's
    # window manager, and each program's windows stay inside it.
    "$WINELOADER" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    "$WINELOADER" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1600x1200 /f >/dev/null 2>&1
    "$WINESERVER" -w
}

# The Wine prefix of this checkout, made on first use; a name of its own keeps a run apart from the others.
prepare_prefix() {
    use_prefix "${1:-prefix}"
    local version=2
    if prefix_outdated "$version"; then
        create_prefix
        echo "$version" >"$WINEPREFIX/.prepared"
    fi
}

# Adds a foreign architecture to dpkg (through sudo when not root), so that its packages can be installed.
ensure_architecture() {
    local architecture=$1
    [ "$(dpkg --print-architecture)" = "$architecture" ] && return 0
    dpkg --print-foreign-architectures | grep -qx "$architecture" && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    say "adding the $architecture architecture"
    "${sudo[@]}" dpkg --add-architecture "$architecture"
}

# The Wine prefix of this checkout for the 32-bit build: 64-bit Wine with the 32-bit system libraries beside it.
# Sets WIN32_RUN (native or emulated) and WIN32_LOADER, the command that starts a 32-bit Windows program. A
# name of its own keeps a run apart from the others.
prepare_prefix32() {
    use_prefix "${1:-prefix32}"
    local loader
    loader="$(dirname "$WINE64_LOADER")/wine"
    [ -x "$loader" ] || die "Wine's 32-bit loader $loader is missing (package wine32:i386)"
    # Some kernels refuse 32-bit programs ("Exec format error"); there the loader runs under the emulator and,
    # told not to start itself again, cannot start further 32-bit programs.
    WIN32_RUN=${R512K_WIN32_RUN:-}
    if [ -z "$WIN32_RUN" ]; then
        WIN32_RUN=emulated
        "$loader" --version >/dev/null 2>&1 && WIN32_RUN=native
    fi
    case $WIN32_RUN in
        native) WIN32_LOADER=("$loader") ;;
        emulated)
            command -v qemu-i386 >/dev/null || die "qemu-i386 not found (package qemu-user)"
            WIN32_LOADER=(env WINELOADERNOEXEC=1 "$(command -v qemu-i386)" "$loader")
            ;;
        *) die "R512K_WIN32_RUN must be native or emulated, not $WIN32_RUN" ;;
    esac
    local version=1
    if prefix_outdated "$version"; then
        create_prefix
        # Where 64-bit Wine could not start its 32-bit half, the 32-bit system folder lacks Wine's own files.
        local windows; windows="$(dirname "$(dirname "$WINE64_LOADER")")/i386-linux-gnu/wine/i386-windows"
        [ -d "$windows" ] || die "Wine's 32-bit system files are missing ($windows)"
        local file system32="$WINEPREFIX/drive_c/windows/syswow64"
        for file in "$windows"/*; do
            [ -e "$system32/$(basename "$file")" ] || ln -s "$file" "$system32/"
        done
        "$WINESERVER" -p >/dev/null 2>&1 </dev/null
        "${WIN32_LOADER[@]}" 'C:\windows\syswow64\regsvr32.exe' /s oleaut32.dll msxml3.dll windowscodecs.dll \
            >/dev/null 2>&1 </dev/null || die "registering Wine's 32-bit system libraries failed"
        "$WINESERVER" -k >/dev/null 2>&1 || true
        "$WINESERVER" -w
        echo "$version" >"$WINEPREFIX/.prepared"
    fi
}

# A virtual display of this run's own, unless a display is given and wanted.
start_display() {
    local fifo; fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1600x1200x24 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    local number
    read -r -t 20 number <"$fifo" || { rm -f "$fifo"; die "Xvfb did not start"; }
    rm -f "$fifo"
    export DISPLAY=":$number"
}

# Ends what the run started: the prefix's Wine processes and the display.
cleanup() {
    if [ -n "${WINESERVER:-}" ] && [ -n "${WINEPREFIX:-}" ]; then
        "$WINESERVER" -k >/dev/null 2>&1 || true
        "$WINESERVER" -w >/dev/null 2>&1 || true
    fi
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" >/dev/null 2>&1 || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
}

# Keeps the Wine server and its services up for the whole run, so that each program starts quickly. The
# services start with the first program; started here, they hold no pipe of a test runner open.
start_wineserver() {
    "$WINESERVER" -p >/dev/null 2>&1 </dev/null
    "$WINELOADER" cmd.exe /c exit >/dev/null 2>&1 </dev/null || die "Wine does not start programs"
}

# What a run ran a second time and passed then, for report_retries.
RETRIED=()

# Runs ctest on the 64-bit build with the given arguments.
run_ctest() {
    ctest --test-dir "$ROOT/build/win64" --output-on-failure --timeout 120 "$@"
}

# Runs the tests that the last ctest run failed once more, one at a time, naming each first; stops the script
# when any fails again.
rerun_failed_tests() {
    local list="$ROOT/build/win64/Testing/Temporary/LastTestsFailed.log" first=() still=() test
    [ -s "$list" ] || die "ctest failed without naming a failed test"
    mapfile -t first < <(cut -d: -f2- "$list")
    say "failed on the first run, running again alone: ${first[*]}"
    if run_ctest --rerun-failed; then
        still=()
    else
        mapfile -t still < <(cut -d: -f2- "$list")
    fi
    for test in "${first[@]}"; do
        if printf '%s\n' "${still[@]}" | grep -qxF -- "$test"; then
            say "  $test: FAILED twice"
        else
            say "  $test: passed on its second run"
            RETRIED+=("$test")
        fi
    done
    [ ${#still[@]} -eq 0 ] || die "tests failed twice: ${still[*]}"
}

# Names what passed only when run again; says so when nothing needed it.
report_retries() {
    if [ ${#RETRIED[@]} -eq 0 ]; then
        say "no test needed a second run"
    else
        say "passed only on a second run (${#RETRIED[@]}), each a race to find: ${RETRIED[*]}"
    fi
}

# The tests that need the desktop's keyboard focus, which a test beside them may take at any moment: the
# test runs give them the desktop alone, as a gtest filter and as ctest names.
readonly DESKTOP_FOCUS_FILTER='PaneKeysTest.*:KeyboardWalkTest.*:DemoKeysTest.*'
readonly DESKTOP_FOCUS_CTEST='^(PaneKeysTest|KeyboardWalkTest|DemoKeysTest)\.'

# The safety tests (soak, leak, lifetime and mutation runs): their suites, as a gtest filter and as the
# ctest names that the ordinary run leaves to them.
readonly SAFETY_FILTER='Soak*:Fuzz*:Lifetime*'
readonly SAFETY_CTEST_EXCLUDE='^(Soak|Fuzz|Lifetime)[A-Za-z0-9_]*\.'

# The processes of a safety round, one suite or share of the mutation run each, as "name filter shares".
readonly SAFETY_RUNS=(
    "soak-cycles Soak*.ControlsMade* 1"
    "soak-refreshes Soak*.Refreshes* 1"
    "lifetime Lifetime* 1"
    "init FuzzInit* 1"
    "documents-1 FuzzDocuments* 4"
    "documents-2 FuzzDocuments* 4"
    "documents-3 FuzzDocuments* 4"
    "documents-4 FuzzDocuments* 4"
)

# Starts one safety process in the background: name, filter, shares, seed, round; its log goes to the
# results folder and its process id to SAFETY_PID.
start_safety_run() {
    local name=$1 filter=$2 shares=$3 seed=$4 round=$5
    WINEDEBUG=fixme-all,warn+heap R512K_SAFETY_ROUND=$round R512K_SAFETY_SEED=$seed \
        R512K_SAFETY_SHARES=$shares "$WINELOADER" "$ROOT/build/win64/bin/unit_tests.exe" \
        --gtest_filter="$filter" >"$SAFETY_RESULTS/$name.log" 2>&1 </dev/null &
    SAFETY_PID=$!
}

# Runs the safety tests of the 64-bit build, each run in a process of its own and all at once, with freed
# heap blocks poisoned: the short round, or the full one when the argument is "full". Each process gets its
# own seed and writes its own log (build/win64/safety-results); the shares of the mutation run together
# make the whole run. As in the ordinary run, a process that fails runs once more, alone and with the same
# seed, before it counts: a real fault fails twice. Needs the prefix, the display and the server.
run_safety_tests() {
    local round=${1:-short} started=$SECONDS code=0
    SAFETY_RESULTS="$ROOT/build/win64/safety-results"
    mkdir -p "$SAFETY_RESULTS"
    rm -f "$SAFETY_RESULTS"/*.log
    local base=${R512K_SAFETY_SEED:-$(( $(date +%s) % 1000000000 ))}
    say "safety tests, $round round, seeds from $base"
    local pids=() runs=() failed=() index=0 run name filter shares
    for run in "${SAFETY_RUNS[@]}"; do
        read -r name filter shares <<<"$run"
        start_safety_run "$name" "$filter" "$shares" $((base + index)) "$round"
        pids+=("$SAFETY_PID")
        runs+=("$run")
        index=$((index + 1))
    done
    local i
    for i in "${!pids[@]}"; do
        read -r name filter shares <<<"${runs[$i]}"
        if wait "${pids[$i]}"; then
            say "  $name: passed ($(grep -o '[0-9]* mutations in [0-9]* steps, [0-9]* s' \
                "$SAFETY_RESULTS/$name.log" | head -1 || true))"
        else
            failed+=("$i")
        fi
    done
    for i in "${failed[@]}"; do
        read -r name filter shares <<<"${runs[$i]}"
        mv "$SAFETY_RESULTS/$name.log" "$SAFETY_RESULTS/$name.first.log"
        say "  $name: failed on its first run (seed $((base + i)): $(sed -n 's/^\[  FAILED  \] \([^ ,]*\) (.*/\1/p' \
            "$SAFETY_RESULTS/$name.first.log" | tr -d '\r' | sort -u | xargs)), running it again alone"
        start_safety_run "$name" "$filter" "$shares" $((base + i)) "$round"
        if wait "$SAFETY_PID"; then
            say "  $name: passed on its second run, alone (the first: $name.first.log)"
            RETRIED+=("safety:$name")
        else
            code=1
            say "  $name: FAILED twice, seed $((base + i)); its log:"
            grep -vE '^[0-9a-f]*:?(fixme|err|warn):' "$SAFETY_RESULTS/$name.log" | tail -40 >&2 || true
        fi
    done
    say "safety tests, $round round: $((SECONDS - started)) s"
    return "$code"
}
