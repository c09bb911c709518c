#!/usr/bin/env bash
# The monkey (tidepush --monkey, app/Monkey.h) for a while: one run after another on
# every job slot, each of MONKEY_EVENTS events (default 5000) from its own seed, until
# SECONDS are up (a run still going half a minute later is cut); the first fault
# stops it all. Meant for the sanitizers' build (make monkey, CI).
#
#   scripts/monkey-run.sh BUILD_DIR SECONDS [JOBS]
#
# Seeds: MONKEY_SEED, MONKEY_SEED+1, ... (default: from the clock, printed first).
# MONKEY_ARGS: more flags for every run (e.g. --content DIR, --lang zh).
# A fault's input log is kept in BUILD_DIR/monkey/ with the run's output; it plays
# back with: BUILD_DIR/tidepush --headless --replay FILE.
# Last line: "monkey: N events, K screens, F faults" over all the runs.
set -o pipefail
build=${1:?usage: monkey-run.sh BUILD_DIR SECONDS [JOBS]}
seconds=${2:?usage: monkey-run.sh BUILD_DIR SECONDS [JOBS]}
jobs=${3:-$(nproc)}
events=${MONKEY_EVENTS:-5000}
seed=${MONKEY_SEED:-$(( $(date +%s) % 100000 * 1000 ))}
bin=$(cd "$build" && pwd)/tidepush
out=$(cd "$build" && pwd)/monkey
mkdir -p "$out"
rm -f "$out"/run-*.txt
# A bigger quarantine than the default keeps freed memory poisoned for longer, so a
# late use of it is still seen.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:halt_on_error=1}:quarantine_size_mb=512
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")/.." && pwd)/.ci/lsan.supp}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
echo "monkey: $jobs at a time, $events events a run, seeds from $seed, for $seconds s"

start=$(date +%s)
fault=""
# One run: its own folder (its log lands there), a hard limit far above its time, so
# a hang counts as a fault too.
run() {
    local s=$1
    local dir="$out/seed-$s"
    mkdir -p "$dir"
    (cd "$dir" && timeout 900 "$bin" --headless --monkey "$events" --seed "$s" ${MONKEY_ARGS:-} >"$out/run-$s.txt" 2>&1)
    local rc=$?
    [ $rc -eq 124 ] && echo "monkey: FAULT: seed $s still running after 900 s (a hang)" >>"$out/run-$s.txt"
    [ $rc -eq 0 ] && rm -rf "$dir"
    return $rc
}
declare -A pids
next=$seed
while :; do
    # Collect the runs that ended.
    for s in "${!pids[@]}"; do
        if ! kill -0 "${pids[$s]}" 2>/dev/null; then
            if ! wait "${pids[$s]}"; then fault=$s; fi
            unset "pids[$s]"
        fi
    done
    [ -n "$fault" ] && break
    if [ $(( $(date +%s) - start )) -ge "$seconds" ]; then
        [ ${#pids[@]} -eq 0 ] && break
        # Past the time and half a minute more: the runs still going are cut (not faults).
        [ $(( $(date +%s) - start )) -ge $((seconds + 30)) ] && break
    elif [ ${#pids[@]} -lt "$jobs" ]; then
        run "$next" &
        pids[$next]=$!
        next=$((next + 1))
        continue
    fi
    sleep 0.2
done
# A fault, or the end of the time, stops the runs still going: their events are not counted.
for s in "${!pids[@]}"; do kill "${pids[$s]}" 2>/dev/null; wait "${pids[$s]}" 2>/dev/null; rm -f "$out/run-$s.txt"; rm -rf "$out/seed-$s"; done

total=0 runs=0 screens=0 faults=0
for f in "$out"/run-*.txt; do
    [ -e "$f" ] || continue
    line=$(grep -E '^monkey: [0-9]+ events, [0-9]+ screens, [0-9]+ faults' "$f" | tail -1)
    runs=$((runs + 1))
    if [ -n "$line" ]; then
        read -r n k fl <<<"$(sed -E 's/monkey: ([0-9]+) events, ([0-9]+) screens, ([0-9]+) faults/\1 \2 \3/' <<<"$line")"
        total=$((total + n)); faults=$((faults + fl)); [ "$k" -gt "$screens" ] && screens=$k
    fi
done
elapsed=$(( $(date +%s) - start ))
if [ -n "$fault" ]; then
    echo "monkey: seed $fault found a fault; its output ($out/run-$fault.txt):"
    tail -n 60 "$out/run-$fault.txt"
    echo "monkey: its input log is in $out/seed-$fault/"
    [ "$faults" -eq 0 ] && faults=1
fi
echo "monkey: $runs runs in ${elapsed} s"
echo "monkey: $total events, $screens screens, $faults faults"
[ "$faults" -eq 0 ]
