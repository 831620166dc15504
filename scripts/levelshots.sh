#!/bin/bash
# Pictures of every level for a designer's eye: the level as it starts (fentool level-shot)
# and the real game a while into a bot run (headless, fixed seed), in BUILD/levelshots/
# as LEVEL-start.png and LEVEL-play.png.
# Usage: scripts/levelshots.sh [build-dir] [seconds-into-the-run] [LEVEL...]
# (defaults: build, 40, every level of Levels.ini).
set -u
build=${1:-build}
seconds=${2:-40}
shift 2 2>/dev/null || shift $#
bin="$(cd "$build/bin" 2>/dev/null && pwd)" || { echo "levelshots: $build/bin is not built" >&2; exit 2; }
out="$(cd "$build" && pwd)/levelshots"
mkdir -p "$out"
levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then
    mapfile -t levels < <(grep -oE '^\[Level[0-9]+b?\]' "$bin/data/properties/Levels.ini" | tr -d '[]')
fi
status=0
for level in "${levels[@]}"; do
    user=$(mktemp -d)
    (cd "$bin" && ./fentool level-shot "$level" "$out/$level-start.png" >/dev/null 2>&1) ||
        { echo "levelshots: $level: no start picture"; status=1; }
    # Money enough for whatever the level requires; the bot buys only that.
    line=$(cd "$bin" && FEN_HEADLESS=1 FEN_FAST=1 FEN_SEED=4242 FEN_USER_DIR="$user" FEN_START_LEVEL="$level" \
        FEN_START_MONEY=200000 FEN_BOT=1 FEN_QUIT_AFTER_MS=$((seconds * 1000)) FEN_SHOT="$out/$level-play.png" \
        nice -n 10 ./fenwater 2>/dev/null | grep -cE '^bot: catch')
    echo "levelshots: $level: $out/$level-start.png, $out/$level-play.png ($line catches by then)"
    rm -rf "$user"
done
exit $status
