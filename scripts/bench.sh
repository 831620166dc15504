#!/bin/bash
# The game's speed figures in one run, from a built tree (default build/):
#   scripts/bench.sh [BUILD_DIR] [LEVEL]
# - the busiest level (default Level24, found with `fenbench_play --scan=...`, see --scan
#   below): its load, the frame (update + draw, bot playing, every piece of equipment) at the
#   widest kernels and on the plain path, compared block by block in one process, and the
#   resident memory;
# - start-up to the title screen (a headless run that quits at its first update, best and
#   median of five, warm disk cache);
# - the CPU cost of a still screen and of an animated menu, shown for a few seconds (in a
#   virtual X display when xvfb-run is there, headless otherwise), in % of one core.
# `scripts/bench.sh --scan [BUILD_DIR]` plays every level a while and names the busiest.
# `scripts/bench.sh --cpu [BUILD_DIR]` measures the still screen and the animated menu alone.
# Figures are noisy on a loaded machine: the load average is printed with them.
set -u
cd "$(dirname "$0")/.."
root=$PWD
if [ "${1:-}" = "--scan" ]; then
    build=${2:-build}
    levels=$(ls assets/text/data/levels/*.xml | xargs -n1 basename | sed 's/\.xml$//' | paste -sd,)
    exec nice -n 10 "$build/bench/fenbench_play" --scan="$levels"
fi
cpu_only=0
if [ "${1:-}" = "--cpu" ]; then
    cpu_only=1
    shift
fi
build=$(cd "${1:-build}" && pwd)
level=${2:-Level24}
bin=$build/bin
game=$bin/fenwater
needed=("$game")
[ "$cpu_only" = 0 ] && needed+=("$build/bench/fenbench_play")
for f in "${needed[@]}"; do
    [ -x "$f" ] || { echo "bench: $f is not built" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
if [ "$cpu_only" = 0 ]; then
echo "== busiest level: load, frame, memory"
"$build/bench/fenbench_play" --report --level="$level"
echo

ms() { echo $(( ($2 - $1) / 1000000 )); }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

echo "== start-up to the title screen (quit at the first update; includes the exit)"
cd "$bin"
times=()
for run in 1 2 3 4 5 6; do
    rm -rf "$work/u" && mkdir -p "$work/u"
    t0=$(date +%s%N)
    FEN_HEADLESS=1 FEN_USER_DIR="$work/u" FEN_QUIT_AFTER_MS=1 "$game" >/dev/null 2>&1
    t1=$(date +%s%N)
    [ $run -gt 1 ] && times+=("$(ms "$t0" "$t1")")  # the first run warms the disk cache
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "start-up best %d ms  median %d ms  (%d runs)\n", a[1], a[int((NR+1)/2)], NR}'
echo

echo "== the game's resident memory playing $level (bot, 90 s of game time, run fast)"
rm -rf "$work/m" && mkdir -p "$work/m"
FEN_HEADLESS=1 FEN_FAST=1 FEN_USER_DIR="$work/m" FEN_START_LEVEL="$level" FEN_BOT=1 \
    FEN_QUIT_AFTER_MS=90000 "$game" >"$work/m/out.txt" 2>&1 &
gpid=$!
peak=0
while kill -0 "$gpid" 2>/dev/null; do
    hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$gpid/status" 2>/dev/null)
    [ -n "$hwm" ] && [ "$hwm" -gt "$peak" ] && peak=$hwm
    sleep 0.2
done
wait "$gpid" 2>/dev/null
awk -v k="$peak" 'BEGIN {printf "game VmHWM %.1f MB\n", k / 1024}'
grep -m1 "^bot: end" "$work/m/out.txt" || true
echo
fi

# cpu SECONDS_WARM SECONDS_MEASURE NAME ENV...: % of one core used while the screen shows.
cpu() {
    local warm=$1 measure=$2 name=$3
    shift 3
    env "$@" "$game" >/dev/null 2>&1 &
    local pid=$! a t0 t1 s0 s1
    sleep "$warm"
    read -r -a a <"/proc/$pid/stat" || return
    t0=$((a[13] + a[14])); s0=$(date +%s%N)
    sleep "$measure"
    read -r -a a <"/proc/$pid/stat" || return
    t1=$((a[13] + a[14])); s1=$(date +%s%N)
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    awk -v t="$((t1 - t0))" -v hz="$(getconf CLK_TCK)" -v ns="$((s1 - s0))" -v n="$name" \
        'BEGIN {printf "%-34s %5.1f %% of a core\n", n, 100.0 * t / hz / (ns / 1e9)}'
}

# In a virtual X display of our own when Xvfb is there (the window, its texture and the
# presents as on a desktop), headless otherwise.
display="headless"
mode=(FEN_HEADLESS=1)
xpid=""
if command -v Xvfb >/dev/null 2>&1; then
    for n in $(seq 90 120); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
        xpid=$!
        sleep 1
        if kill -0 "$xpid" 2>/dev/null; then
            display="virtual X display :$n"
            mode=(DISPLAY=":$n")
            break
        fi
        xpid=""
    done
fi
trap '[ -n "$xpid" ] && kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT
echo "== screens shown for 6 s after 4 s ($display)"
# A player who has seen the welcome mail, so that the menu opens plainly after the title.
rm -rf "$work/p" && mkdir -p "$work/p"
FEN_HEADLESS=1 FEN_USER_DIR="$work/p" FEN_START_LEVEL=Level01 FEN_QUIT_AFTER_MS=500 "$game" >/dev/null 2>&1
printf '300 click 512 400\n3000 move 10 10\n' >"$work/menu.txt"
cpu 4 6 "still screen (the equipment shop)" "${mode[@]}" FEN_USER_DIR="$work/p" FEN_START_LEVEL=Level01
cpu 4 6 "animated menu (the main menu)" "${mode[@]}" FEN_USER_DIR="$work/p" FEN_INPUT="$work/menu.txt"
cd "$root"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
