#!/usr/bin/env bash
# Times the whole program from start to the first page shown on the sample book (a ui-script
# waits for the book window's page and quits), beside the yardstick hello_window (a plain Qt
# program showing the cover picture in one label) in the same runs, taking turns, so both see the
# same machine. Each run of the program has fresh user folders (no bookmark) on a copy of the
# generated book. Prints every run, then for each program the median wall time, processor time
# (user + system) and peak memory (resident, of the process itself), the program's figures over
# the yardstick's, and the program's start-up with the splash window's display time taken out.
#   bench/startup.sh [RUNS]     (BUILD_DIR names the build tree; default: build/)
set -euo pipefail

ROOT_DIR="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT_DIR/build}"
PROGRAM="$BUILD_DIR/MacTesselReader"
HELLO="$BUILD_DIR/bench/hello_window"
BOOK="$BUILD_DIR/samples/book"
RUNS="${1:-5}"
LIMIT_SECONDS=60
# How long the splash window shows before the book window takes over (SplashScreen's Timer1).
SPLASH_MS=1000

[ -x "$PROGRAM" ] || { echo "no program at $PROGRAM: build first" >&2; exit 1; }
[ -x "$HELLO" ] || { echo "no yardstick at $HELLO: build the hello_window target" >&2; exit 1; }
[ -f "$BOOK/titles.dat" ] || { echo "no sample book at $BOOK: build first" >&2; exit 1; }

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cp -r "$BOOK" "$WORK/book"
printf 'waitfor Pages.Page %d\nquit\n' "$((LIMIT_SECONDS * 1000))" > "$WORK/first-page.script"
COVER="$(find "$WORK/book" -name cover.png | head -n 1)"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

# Runs a command (its output to LOG) and prints "wall_ms cpu_ms peak_kib", the processor time and
# peak memory being the process's own, as the system reports them when it ends.
measure() {
    local log="$1"
    shift
    python3 - "$LIMIT_SECONDS" "$log" "$@" <<'PY'
import os, signal, sys, time
limit, log, command = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
start = time.monotonic()
pid = os.posix_spawnp(command[0], command, dict(os.environ), file_actions=[
    (os.POSIX_SPAWN_OPEN, 1, log, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600),
    (os.POSIX_SPAWN_DUP2, 1, 2)])
signal.signal(signal.SIGALRM, lambda *_: os.kill(pid, signal.SIGKILL))
signal.alarm(limit)
_, status, usage = os.wait4(pid, 0)
wall_ms = (time.monotonic() - start) * 1000
if status != 0:
    sys.exit("failed (status %d): %s" % (status, " ".join(command)))
print("%.0f %.0f %d" % (wall_ms, (usage.ru_utime + usage.ru_stime) * 1000, usage.ru_maxrss))
PY
}

median() {
    sort -n | awk '{ v[NR] = $1 } END {
        if (NR % 2) print v[(NR + 1) / 2]; else print int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

program_runs=()
hello_runs=()
for run in $(seq 1 "$RUNS"); do
    user="$WORK/user-$run"
    mkdir -p "$user/home" "$user/config" "$user/cache" "$user/data" "$user/runtime"
    chmod 700 "$user/runtime"
    program() {
        if ! HOME="$user/home" XDG_CONFIG_HOME="$user/config" XDG_CACHE_HOME="$user/cache" \
             XDG_DATA_HOME="$user/data" XDG_RUNTIME_DIR="$user/runtime" \
             measure "$user/program.log" "$PROGRAM" --app-folder "$WORK/book" \
                 --ui-script "$WORK/first-page.script"; then
            cat "$user/program.log" >&2
            exit 1
        fi
    }
    hello() {
        XDG_RUNTIME_DIR="$user/runtime" measure "$user/hello.log" "$HELLO" "$COVER"
    }
    # Taking turns at going first.
    if (( run % 2 )); then
        p="$(program)"
        h="$(hello)"
    else
        h="$(hello)"
        p="$(program)"
    fi
    program_runs+=("$p")
    hello_runs+=("$h")
    read -r pw pc pm <<<"$p"
    read -r hw hc hm <<<"$h"
    printf 'run %d: program %5d ms, %4d ms processor, %6d KiB; hello_window %4d ms, %3d ms processor, %6d KiB\n' \
        "$run" "$pw" "$pc" "$pm" "$hw" "$hc" "$hm"
done

column() { printf '%s\n' "${@:2}" | awk -v c="$1" '{ print $c }' | median; }
pw="$(column 1 "${program_runs[@]}")"; pc="$(column 2 "${program_runs[@]}")"; pm="$(column 3 "${program_runs[@]}")"
hw="$(column 1 "${hello_runs[@]}")"; hc="$(column 2 "${hello_runs[@]}")"; hm="$(column 3 "${hello_runs[@]}")"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1f", a / b; else print "-" }'; }

echo "medians of $RUNS runs:"
printf '  start to first page shown: program %d ms, hello_window %d ms (%s times)\n' "$pw" "$hw" "$(ratio "$pw" "$hw")"
printf '  without the splash display (%d ms): program %d ms (%s times)\n' "$SPLASH_MS" "$((pw - SPLASH_MS))" \
    "$(ratio "$((pw - SPLASH_MS))" "$hw")"
printf '  processor time: program %d ms, hello_window %d ms (%s times)\n' "$pc" "$hc" "$(ratio "$pc" "$hc")"
printf '  peak memory: program %d KiB, hello_window %d KiB (%s times)\n' "$pm" "$hm" "$(ratio "$pm" "$hm")"
