#!/usr/bin/env bash
# Fuzzes every file parser with libFuzzer (clang, AddressSanitizer and UndefinedBehavior-
# Sanitizer), each target for SECONDS (default 5).
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     e.g. scripts/fuzz.sh 60 png level_xml
#
# Builds the targets of fuzz/ in build-fuzz/ (FEN_FUZZ_BUILD overrides) and makes a seed
# corpus at run time from the game's built data (build/bin, or FEN_FUZZ_DATA), from
# tests/fixtures and from our own writers (fen_fuzz_seeds). What the fuzzer finds new is
# kept in build-fuzz/fuzz/corpus/<target> for the next run; an input that breaks a parser
# is written to build-fuzz/fuzz/findings/ and the script fails, naming it. Extra
# libFuzzer flags can be passed in FEN_FUZZ_FLAGS (for example "-runs=1000000", which
# replaces the time limit). Without clang and libFuzzer it says so and exits 0.
# FEN_BUILD_LOCK=/path/to/lockfile makes the build step wait for that lock (flock).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
seconds="${1:-5}"
shift || true
build="${FEN_FUZZ_BUILD:-$root/build-fuzz}"
data="${FEN_FUZZ_DATA:-$root/build/bin}"

cxx=""
for c in clang++ clang++-14; do
  if command -v "$c" >/dev/null 2>&1; then cxx="$c"; break; fi
done
if [ -z "$cxx" ]; then
  echo "fuzz: no clang++ on this machine; skipped (scripts/deps.sh installs clang)"
  exit 0
fi
cc="${cxx/clang++/clang}"
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
  > "$probe/p.cpp"
if ! "$cxx" -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  echo "fuzz: $cxx cannot build libFuzzer targets (libclang-rt-14-dev missing?); skipped"
  exit 0
fi

echo "fuzz: building the targets in $build"
CC="$cc" CXX="$cxx" cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFEN_FUZZ=ON >/dev/null
# FEN_BUILD_LOCK names a lock file the build waits for (flock), where several builds share
# the machine.
lock=()
if [ -n "${FEN_BUILD_LOCK:-}" ] && command -v flock >/dev/null 2>&1; then lock=(flock "$FEN_BUILD_LOCK"); fi
# FEN_FUZZ_NO_BUILD=1 fuzzes the targets as last built (a long campaign of one target after
# another keeps testing the same code).
if [ -z "${FEN_FUZZ_NO_BUILD:-}" ] || [ ! -x "$build/fuzz/fen_fuzz_seeds" ]; then
  "${lock[@]}" cmake --build "$build" -j "$(nproc)" --target fen_fuzz
fi

out="$build/fuzz"
seeds="$out/seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$out/corpus" "$out/findings"
# The game's data: the loose files of the build and those packed in its archive.
unpacked="$seeds/unpacked"
archive=()
[ ! -f "$data/main.pak" ] || archive=("$data/main.pak")
"$out/fen_fuzz_seeds" "$seeds" "${archive[@]}"
mkdir -p "$unpacked"

# seed TARGET FILE...: copies the files (up to 300 kB each) into the target's seeds.
seed() {
  local target="$1" f
  shift
  mkdir -p "$seeds/$target"
  for f in "$@"; do
    [ -f "$f" ] || continue
    [ "$(stat -c %s "$f")" -le 307200 ] || continue
    cp "$f" "$seeds/$target/$(echo "${f#"$root"/}" | tr '/' '_')"
  done
}
# some N PATTERN [FOLDER]: at most N files of the game's data that match, spread out.
some() {
  local n="$1" pattern="$2" folders=("${3:-$data}")
  [ $# -ge 3 ] || folders+=("$unpacked")
  local f have=()
  for f in "${folders[@]}"; do [ ! -d "$f" ] || have+=("$f"); done
  [ ${#have[@]} -gt 0 ] || return 0
  find "${have[@]}" -type f -name "$pattern" | sort | awk -v n="$n" '{a[NR]=$0} END {
    step = NR > n ? NR / n : 1; for (i = 1; i <= NR && n-- > 0; i += step) print a[int(i)] }'
}
fixtures="$root/tests/fixtures"
if [ ! -d "$data/data" ] && [ ${#archive[@]} -eq 0 ]; then
  echo "fuzz: no built game data in $data (run scripts/test.sh first); seeds from fixtures only"
fi
# Ini files are narrow or UTF-16 (a byte order mark first); few are wide, so all of those.
mapfile -t inis < <(some 100000 '*.ini')
narrow=() wide=()
for f in "${inis[@]}"; do
  if [ "$(head -c 2 "$f" | od -An -tx1 | tr -d ' ')" = "fffe" ]; then wide+=("$f"); else narrow+=("$f"); fi
done
mapfile -t narrow < <(printf '%s\n' "${narrow[@]}" | awk -v n=40 '{a[NR]=$0} END {
  step = NR > n ? NR / n : 1; for (i = 1; i <= NR && n-- > 0; i += step) print a[int(i)] }')
seed ini "${narrow[@]}" $(some 10 '*.anm')
seed ini_wide "${wide[@]}"
seed initable "${narrow[@]}"
seed xml $(some 20 '*.xml')
seed xmlparser $(some 5 'resources.xml') $(some 5 '*.xml')
seed manifest $(some 5 'resources.xml')
seed bmfont $(some 5 '*.fnt')
seed png $(some 40 '*.png')
seed image_any $(some 10 '*.png') "$fixtures"/images/*
seed j2k "$fixtures"/images/*.j2k
seed jp2 "$fixtures"/images/*.jp2
seed ogg $(some 12 '*.ogg') "$fixtures"/sound/*.ogg
seed mp3 "$fixtures"/sound/*.mp3
seed module $(some 3 '*.xm') $(some 3 '*.mod') $(some 3 '*.it') $(some 3 '*.s3m')
seed particles $(some 5 '*.ptc')
# The game's effect files are mostly pixel data, far beyond the longest input: their
# statements alone (images without data) as seeds too.
for f in $(some 5 '*.ptc'); do
  grep -v '^[[:space:]]*data ' "$f" > "$seeds/particles/bare_$(basename "$f")" || true
done
seed movie $(some 5 '*.dat' "$data/res")
seed datablocks $(some 3 'DataBlocks.xml') $(some 3 'ItemMaterials.ini')
seed level_xml $(some 30 'Level*.xml')
seed anm $(some 30 '*.anm')
mkdir -p "$seeds/goal"
{ grep -rhoE '^(Primary|Secondary)=.*' --include='*.ini' "$data" "$unpacked" 2>/dev/null || true; } |
  tr -d '\r' | sort -u | head -60 |
  while IFS= read -r line; do
    printf '%s' "${line#*=}" > "$seeds/goal/$(printf '%s' "$line" | md5sum | cut -c1-12)"
  done || true

mapfile -t all < <(cd "$out" && ls fuzz_* | sort)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]#fuzz_}")

echo "fuzz: ${#targets[@]} targets, $seconds s each"
failed=()
for t in "${targets[@]}"; do
  bin="$out/fuzz_$t"
  if [ ! -x "$bin" ]; then
    echo "fuzz: no target $t (have: ${all[*]#fuzz_})"
    failed+=("$t")
    continue
  fi
  mkdir -p "$out/corpus/$t" "$seeds/$t" "$out/findings/$t"
  log="$out/$t.log"
  # Time-limited unless FEN_FUZZ_FLAGS says otherwise; quiet parsers (their log lines
  # would cost more than the parsing); sanitizer reports still reach the log.
  # The longest input. Each of these parsers costs the same per byte wherever a construct
  # sits, so longer inputs only repeat what shorter ones test at a fraction of the pace:
  # ini files and the ini table (the game's own are under 2 kB, nearly all), profiles
  # (a whole campaign's is a few kB) and wide ini files (twice their text). Effect files:
  # the statements of all the game's effects take 9.5 kB, and each particle type costs some
  # thousand curve samples however short its block, so longer inputs mostly repeat types.
  case "$t" in
    ini|initable) maxlen=4096 ;;
    profile|ini_wide) maxlen=8192 ;;
    particles) maxlen=12288 ;;
    *) maxlen=32768 ;;
  esac
  flags=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len="$maxlen" -close_fd_mask=3
         -print_final_stats=1 -artifact_prefix="$out/findings/$t/")
  # shellcheck disable=SC2206
  extra=(${FEN_FUZZ_FLAGS:-})
  # The targets write their inputs to files in a folder of their own: in memory when we can.
  tmp="${TMPDIR:-/tmp}"
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then tmp=/dev/shm; fi
  if TMPDIR="$tmp" ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" UBSAN_OPTIONS="print_stacktrace=1" \
     LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:print_suppressions=0" \
     nice -n 19 "$bin" "${flags[@]}" "${extra[@]}" "$out/corpus/$t" "$seeds/$t" >"$log" 2>&1; then
    figure() { grep -oE "stat::$1: *[0-9]+" "$log" | grep -oE '[0-9]+$' || echo '?'; }
    printf 'fuzz: %-12s %10s runs, %6s exec/s, corpus %s, no finding\n' "$t" "$(figure number_of_executed_units)" \
      "$(figure average_exec_per_sec)" "$(ls "$out/corpus/$t" | wc -l)"
  else
    echo "fuzz: $t FAILED; input and report:"
    ls "$out/findings/$t"/* 2>/dev/null | sed 's/^/  /'
    grep -E 'ERROR|SUMMARY|runtime error|==[0-9]+==' "$log" | head -20 | sed 's/^/  /'
    echo "  (whole log: $log)"
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}"
  exit 1
fi
echo "fuzz: every target ran without a finding"
