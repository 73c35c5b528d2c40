#!/usr/bin/env bash
# Times the whole program from start to the first page shown on the sample book: a ui-script
# waits for the book window's page and quits. Five runs, each with fresh user folders (no
# bookmark), on a copy of the generated book; prints every run and the median in milliseconds.
#   bench/startup.sh [RUNS]     (BUILD_DIR names the build tree; default: build/)
set -euo pipefail

ROOT_DIR="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT_DIR/build}"
PROGRAM="$BUILD_DIR/MacTesselReader"
BOOK="$BUILD_DIR/samples/book"
RUNS="${1:-5}"
LIMIT_SECONDS=60

[ -x "$PROGRAM" ] || { echo "no program at $PROGRAM: build first" >&2; exit 1; }
[ -f "$BOOK/titles.dat" ] || { echo "no sample book at $BOOK: build first" >&2; exit 1; }

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cp -r "$BOOK" "$WORK/book"
printf 'waitfor Pages.Page %d\nquit\n' "$((LIMIT_SECONDS * 1000))" > "$WORK/first-page.script"

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
times=()
for run in $(seq 1 "$RUNS"); do
    user="$WORK/user-$run"
    mkdir -p "$user/home" "$user/config" "$user/cache" "$user/data" "$user/runtime"
    chmod 700 "$user/runtime"
    start=$(date +%s%N)
    if ! HOME="$user/home" XDG_CONFIG_HOME="$user/config" XDG_CACHE_HOME="$user/cache" \
         XDG_DATA_HOME="$user/data" XDG_RUNTIME_DIR="$user/runtime" \
         timeout "$LIMIT_SECONDS" "$PROGRAM" --app-folder "$WORK/book" \
             --ui-script "$WORK/first-page.script" > "$user/out.txt" 2>&1; then
        echo "run $run failed:" >&2
        cat "$user/out.txt" >&2
        exit 1
    fi
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    times+=("$ms")
    echo "run $run: $ms ms"
done

median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END {
    if (NR % 2) print v[(NR + 1) / 2]; else print int((v[NR / 2] + v[NR / 2 + 1]) / 2) }')
echo "start to first page shown: median $median ms of $RUNS runs"
