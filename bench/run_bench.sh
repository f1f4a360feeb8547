#!/usr/bin/env bash
# Runs every benchmark of a build configured with -DVORTALIS_BENCH=ON and prints every figure and
# ratio (`make bench` calls it after a Release build):
#   1. in-process (offscreen): building the ten screens, each user action, one render of each
#      window, the two result pictures; each action as a ratio to its window's render;
#   2. memory over 200 openings of every screen;
#   3. the result pictures under Xvfb against cjpeg and a plain grab + write;
#   4. the whole process under Xvfb, fork to first painted frame, and peak RSS at that frame and
#      over the run: the program, the floor (the same widgets without the program) and a bare
#      window, in turn; the median and range of the ratios of the runs of one round;
#   5. cold start, the page cache dropped before each run (as root only): the program against a
#      bare window, in turn;
#   6. each screen from the call that opens it to its first painted frame.
#
#   bench/run_bench.sh [BUILD_DIR]     (default build-release; RUNS=N sets the runs per program)
set -euo pipefail

# Inside Xvfb: the three programs in turn, one warm-up round, then `runs` rounds; prints one
# "round name startup_ms rss_first_kb rss_kb" line per run. With --cold, the page cache is dropped
# before each run and only the program and the bare window take turns.
if [[ "${1:-}" == --series ]]; then
    build=$2 runs=$3 cold=${4:-}
    names=(floor program bare)
    commands=("$build/bench/bench_floor" "$build/vortalis" "$build/bench/bench_bare")
    which=(0 1 2)
    [[ -n $cold ]] && which=(1 2)
    for ((round = 0; round <= runs; round++)); do
        for i in "${which[@]}"; do
            if [[ -n $cold ]]; then
                sync
                echo 3 >/proc/sys/vm/drop_caches
            fi
            line=$("$build/bench/bench_launch" "${commands[$i]}")
            [[ $round -eq 0 ]] && continue # the page cache and font caches are warm after this
            startup=$(sed -n 's/.*startup_ms=\([0-9.]*\).*/\1/p' <<<"$line")
            first=$(sed -n 's/.*rss_first_kb=\([0-9-]*\).*/\1/p' <<<"$line")
            rss=$(sed -n 's/.* rss_kb=\([0-9]*\).*/\1/p' <<<"$line")
            echo "$round ${names[$i]} $startup $first $rss"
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

for program in bench_actions bench_memory bench_snapshot bench_floor bench_bare bench_launch bench_open; do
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

# The figures of one program: column 3 start-up, 4 peak RSS at the first frame, 5 over the run.
column() { awk -v n="$1" -v c="$2" '$2 == n { print $c }' "$3"; }
# Each round's ratio of two programs' figures, the one taken right after the other.
pairwise() {
    awk -v a="$1" -v b="$2" -v c="$3" '$2 == a { x[$1] = $c } $2 == b { y[$1] = $c }
        END { for (r in x) if (r in y && y[r] > 0) print x[r] / y[r] }' "$4"
}
describe() { # median (min–max) of a column of numbers
    local values
    values=$(cat)
    printf "%.3f (%s)" "$(median <<<"$values")" "$(spread <<<"$values")"
}
verdict() { awk -v r="$1" -v t="$2" 'BEGIN { print (r <= t) ? "ok" : "MISSED" }'; }

count=$(awk '$2 == "program"' "$results" | wc -l)
echo "Fork to first painted frame and peak RSS, $count rounds of the three in turn; medians (range):"
for name in program floor bare; do
    printf "  %-8s start-up %7.1f ms (%s)   peak RSS at the first frame %6.1f MiB, over the run %6.1f MiB\n" \
        "$name" "$(column "$name" 3 "$results" | median)" "$(column "$name" 3 "$results" | spread)" \
        "$(column "$name" 4 "$results" | awk '{ print $1 / 1024 }' | median)" \
        "$(column "$name" 5 "$results" | awk '{ print $1 / 1024 }' | median)"
done
echo "Ratios of the runs of one round, median (range):"
s=$(pairwise program floor 3 "$results" | median)
m=$(pairwise program floor 4 "$results" | median)
printf "  program / floor  start-up %s (target ≤ 0.70: %s)\n" \
    "$(pairwise program floor 3 "$results" | describe)" "$(verdict "$s" 0.70)"
printf "  program / floor  peak RSS at the first frame %s (target ≤ 0.85: %s), over the run %s\n" \
    "$(pairwise program floor 4 "$results" | describe)" "$(verdict "$m" 0.85)" \
    "$(pairwise program floor 5 "$results" | describe)"
printf "  program / bare   start-up %s   peak RSS at the first frame %s\n" \
    "$(pairwise program bare 3 "$results" | describe)" "$(pairwise program bare 4 "$results" | describe)"
printf "  floor / bare     start-up %s   peak RSS at the first frame %s\n" \
    "$(pairwise floor bare 3 "$results" | describe)" "$(pairwise floor bare 4 "$results" | describe)"
rm -f "$results"

echo
echo "== 5. Cold start under Xvfb ====================================================="
if [[ $(id -u) -eq 0 ]] && (sync && echo 3 >/proc/sys/vm/drop_caches) 2>/dev/null; then
    cold=$(mktemp)
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "$screen" "$0" --series "$build" "$runs" cold >"$cold"
    c=$(pairwise program bare 3 "$cold" | median)
    echo "Page cache dropped before each run; the program and a bare window in turn, $runs rounds:"
    printf "  program %.1f ms (%s), bare %.1f ms (%s)\n" \
        "$(column program 3 "$cold" | median)" "$(column program 3 "$cold" | spread)" \
        "$(column bare 3 "$cold" | median)" "$(column bare 3 "$cold" | spread)"
    printf "  program / bare   cold start-up %s (target ≤ 1.60: %s)\n" \
        "$(pairwise program bare 3 "$cold" | describe)" "$(verdict "$c" 1.6)"
    rm -f "$cold"
else
    echo "Not measured: dropping the page cache takes root (and a writable /proc/sys/vm/drop_caches)."
fi

echo
echo "== 6. Opening each screen under Xvfb ============================================"
opens=$(mktemp)
rounds=$(((runs + 1) / 2))
for ((round = 0; round < rounds; round++)); do
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "$screen" "$bench/bench_open" 2>/dev/null >>"$opens"
    for entry in 0 1 2 3 4 5 6; do
        QT_QPA_PLATFORM=xcb xvfb-run -a -s "$screen" "$bench/bench_open" --early "$entry" \
            2>/dev/null >>"$opens"
    done
done
echo "The call that opens a screen to its first painted frame, $rounds runs; medians (range), in ms:"
echo "  first: first opening once everything is prepared; again: the second; early: reached at once"
echo "  after the main screen's first frame, made there and then; popup: pair 10; notice: an unrated"
echo "  page left; result: the press that ends a questionnaire"
worst=0
while read -r which name; do
    values=$(awk -v w="$which" -v n="$name" '$1 == w && $2 == n { print $3 }' "$opens")
    m=$(median <<<"$values")
    printf "  %-7s %-7s %6.1f (%s)\n" "$which" "$name" "$m" "$(spread <<<"$values")"
    [[ $which != early ]] && worst=$(awk -v a="$worst" -v b="$m" 'BEGIN { print (b > a) ? b : a }')
done < <(awk '{ print $1, $2 }' "$opens" | awk '!seen[$0]++')
printf "  slowest median, early openings aside: %.1f ms (target ≤ 16: %s)\n" "$worst" \
    "$(verdict "$worst" 16)"
rm -f "$opens"
