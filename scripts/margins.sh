#!/bin/bash
# The bot's margin in every level of the campaign: it runs the per-level proofs of the
# end-to-end tests (the real game, headless, fixed seed) and prints one row per level
# (time left when the main goal was met, its share of the clock, money at the end, the
# main goal's figure) and each region's average share, so that levels too easy or too
# hard stand out, and whether the regions' averages shrink from one region to the next. Each
# level's whole run (the bot's lines) is kept in BUILD/margins/LEVEL.log.
# Usage: scripts/margins.sh [build-dir] (default: build). Exits 1 when a level fails its
# proof and 3 when a region's average is not below the one before.
set -u
build=${1:-build}
tests="$build/tests/fen_tests_end_to_end"
if [ ! -x "$tests" ]; then
    echo "margins: $tests is not built (cmake --build $build --target fen_tests_end_to_end)" >&2
    exit 2
fi
mkdir -p "$build/margins"
out=$(FEN_PROOF_LOGS="$build/margins" nice -n 10 "$tests" --gtest_filter='Campaign/LevelProofTest.*' 2>&1)
status=$?
echo "$out" | grep '^margin: ' | sed 's/^margin: //' | awk '
BEGIN {
    printf "%-8s %-9s %-5s %-9s %6s %8s %6s %8s  %s\n", "region", "level", "end", "secondary", "clock", "left_s", "left%", "money", "main goal (got/target)"
}
{
    region = $1; level = $2; result = $3
    for (i = 4; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
    printf "%-8s %-9s %-5s %-9s %6s %8s %6s %8s  %s %s/%s\n", region, level, result, v["secondary"], v["clock"], v["left"], (v["clock"] > 0 ? v["pct"] : "-"), v["money"], v["goal"], v["got"], v["target"]
    if (v["clock"] > 0) {
        if (!(region in n)) order[++regions] = region
        n[region]++; sum[region] += v["pct"]
    }
}
END {
    print ""
    print "average share of the clock left when the main goal was met (timed levels):"
    shrinks = 1
    for (r = 1; r <= regions; ++r) {
        avg = sum[order[r]] / n[order[r]]
        note = ""
        if (r > 1 && avg >= last) { note = "  <- not below the region before"; shrinks = 0 }
        printf "  %-8s %5.1f%% over %d levels%s\n", order[r], avg, n[order[r]], note
        last = avg
    }
    print (shrinks ? "the margin shrinks from region to region" : "the margin does NOT shrink from region to region")
    exit(shrinks ? 0 : 3)
}'
table=$?
if [ $status -ne 0 ]; then
    echo
    echo "$out" | grep -E '^\[  FAILED  \]' | sort -u
    exit $status
fi
exit $table
