#!/usr/bin/env bash
# Runs every benchmark of a build configured with -DVORTALIS_BENCH=ON and prints every figure and
# ratio (`make bench` calls it after a Release build):
#   1. in-process (offscreen): building the ten screens, each user action, one render of each
#      window, the two result pictures; each action as a ratio to its window's render;
#   2. memory over 200 openings of every screen;
#   3. the result pictures under Xvfb against cjpeg and a plain grab + write;
#   4. the whole process under Xvfb, fork to first painted frame, and peak RSS: the program, the
#      floor (the same widgets without the program) and a bare window, run alternately; medians.
#
#   bench/run_bench.sh [BUILD_DIR]     (default build-release; RUNS=N sets the runs per program)
set -euo pipefail

# Inside Xvfb: the three programs in turn, one warm-up round, then `runs` rounds; prints one
# "name startup_ms rss_kb" line per run.
if [[ "${1:-}" == --series ]]; then
    build=$2 runs=$3
    names=(floor program bare)
    commands=("$build/bench/bench_floor" "$build/vortalis" "$build/bench/bench_bare")
    for ((round = 0; round <= runs; round++)); do
        for i in 0 1 2; do
            line=$("$build/bench/bench_launch" "${commands[$i]}")
            [[ $round -eq 0 ]] && continue # the page cache and font caches are warm after this
            startup=$(sed -n 's/.*startup_ms=\([0-9.]*\).*/\1/p' <<<"$line")
            rss=$(sed -n 's/.*rss_kb=\([0-9]*\).*/\1/p' <<<"$line")
            echo "${names[$i]} $startup $rss"
        done
    done
    exit 0
fi

build=$(cd "${1:-build-release}" && pwd)
runs=${RUNS:-11}
bench="$build/bench"
screen="-screen 0 1920x1200x24"
# The virtual X server is a desktop of its own, whatever desktop the run was started from.
unset WAYLAND_DISPLAY
# The offscreen platform's own screen is 800 x 800; the figures are taken on a 1920 x 1200 one.
offscreen="offscreen:configfile=$(cd "$(dirname "$0")/.." && pwd)/tests/screens/displays/1920x1200.json"

# Qt wants a private runtime folder; one for this run only.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
spread() { sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s–%s", lo, hi }'; }

for program in bench_actions bench_memory bench_snapshot bench_floor bench_bare bench_launch; do
    [[ -x "$bench/$program" ]] || { echo "missing $bench/$program: configure with -DVORTALIS_BENCH=ON" >&2; exit 1; }
done

echo "== 1. In-process figures (offscreen) =========================================="
QT_QPA_PLATFORM="$offscreen" "$bench/bench_actions" --benchmark_color=false

echo
echo "== 2. Memory ===================================================================="
QT_QPA_PLATFORM="$offscreen" "$bench/bench_memory"

echo
echo "== 3. Result pictures under Xvfb ================================================"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "$screen" "$bench/bench_snapshot" --benchmark_color=false

echo
echo "== 4. Whole process under Xvfb =================================================="
QT_QPA_PLATFORM="$offscreen" "$bench/bench_actions" --census 2>/dev/null | sed -n '/^Cold/p;/widgets:/p'
QT_QPA_PLATFORM="$offscreen" "$bench/bench_floor" --census 2>/dev/null | sed -n '/widgets:/p;/cold/p'
results=$(mktemp)
QT_QPA_PLATFORM=xcb xvfb-run -a -s "$screen" "$0" --series "$build" "$runs" >"$results"

declare -A startup rss range_s range_r
for name in program floor bare; do
    startup[$name]=$(awk -v n="$name" '$1 == n { print $2 }' "$results" | median)
    rss[$name]=$(awk -v n="$name" '$1 == n { print $3 / 1024 }' "$results" | median)
    range_s[$name]=$(awk -v n="$name" '$1 == n { print $2 }' "$results" | spread)
    range_r[$name]=$(awk -v n="$name" '$1 == n { printf "%.1f\n", $3 / 1024 }' "$results" | spread)
done
count=$(awk '$1 == "program"' "$results" | wc -l)
rm -f "$results"

echo "Fork to first painted frame and peak RSS, $count runs of each, alternating; medians (range):"
for name in program floor bare; do
    printf "  %-8s start-up %7.1f ms (%s)   peak RSS %6.1f MiB (%s)\n" "$name" "${startup[$name]}" \
        "${range_s[$name]}" "${rss[$name]}" "${range_r[$name]}"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN { print (r <= t) ? "ok" : "MISSED" }'; }
s=$(ratio "${startup[program]}" "${startup[floor]}")
m=$(ratio "${rss[program]}" "${rss[floor]}")
printf "  program / floor  start-up %s (target ≤ 1.00: %s)   peak RSS %s (target ≤ 1.00: %s)\n" \
    "$s" "$(verdict "$s" 1.0)" "$m" "$(verdict "$m" 1.0)"
printf "  program / bare   start-up %s   peak RSS %s\n" \
    "$(ratio "${startup[program]}" "${startup[bare]}")" "$(ratio "${rss[program]}" "${rss[bare]}")"
printf "  floor / bare     start-up %s   peak RSS %s\n" \
    "$(ratio "${startup[floor]}" "${startup[bare]}")" "$(ratio "${rss[floor]}" "${rss[bare]}")"
