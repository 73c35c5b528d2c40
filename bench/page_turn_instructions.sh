#!/usr/bin/env bash
# The page-turn cases of bench/page_turn_bench counted in instructions (valgrind's callgrind), for
# a machine too busy for wall times to hold: each case runs once under callgrind, and the ratio
# of the instructions of the turn (measuredTurn: the handler, the page shown and painted) to those
# of the bare decode of the same page image (measuredDecode) is printed. Instructions leave out
# memory stalls and page faults, so they read lower than time does; both are worth reporting.
#   bench/page_turn_instructions.sh     (BUILD_DIR names the build tree; default: build/)
set -euo pipefail

ROOT_DIR="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT_DIR/build}"
BENCH="$BUILD_DIR/bench/page_turn_bench"

[ -x "$BENCH" ] || { echo "no benchmark at $BENCH: build first" >&2; exit 1; }
command -v valgrind >/dev/null && command -v callgrind_annotate >/dev/null ||
    { echo "valgrind is not installed (apt-get install valgrind)" >&2; exit 1; }

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

# The inclusive instruction count of one function in a callgrind profile.
inclusive() {
    callgrind_annotate --inclusive=yes --threshold=100 "$1" 2>/dev/null |
        awk -v fn="$2" '!found && index($0, fn) { gsub(",", "", $1); print $1; found = 1 }'
}

printf '%-40s %14s %14s %7s\n' "case" "turn (Ir)" "decode (Ir)" "ratio"
for case in BM_NextPageReadAhead BM_JumpToAFarPage BM_JumpToAKeyTermReviewPage \
            BM_NextPageReadAheadFromTheBulkFile \
            BM_NextPageOfThirtyRecordsReadAhead BM_NextPageWhileAuthoringFromPageOfThirtyRecords \
            BM_NextPageWithoutReadingAhead; do
    profile="$WORK/$case.out"
    valgrind --tool=callgrind --callgrind-out-file="$profile" "$BENCH" \
        --benchmark_filter="^$case/" --benchmark_min_time=0.01 >"$WORK/$case.log" 2>&1 ||
        { echo "$case failed:" >&2; cat "$WORK/$case.log" >&2; exit 1; }
    turn="$(inclusive "$profile" "measuredTurn(")"
    decode="$(inclusive "$profile" "measuredDecode(")"
    printf '%-40s %14s %14s %7s\n' "$case" "$turn" "$decode" \
        "$(awk -v t="$turn" -v d="$decode" 'BEGIN { printf "%.3f", t / d }')"
done
