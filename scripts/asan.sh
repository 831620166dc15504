#!/usr/bin/env bash
# Builds the game's tests with AddressSanitizer (and UndefinedBehaviorSanitizer) in
# build-asan/ and runs the tests of the file parsers and the world's loaders under it:
# truncated and damaged data blocks, level files and animation files, the archive layer,
# ini and XML readers and the image codecs. Extra arguments go to ctest.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$here/.."
build="$root/build-asan"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFEN_SANITIZE=address,undefined
# Only the test programs of the parsers: the whole game is not needed for them.
cmake --build "$build" -j "$(nproc)" --target fen_tests_game fen_tests_files fen_tests_graphics
cd "$build"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --output-on-failure -j "$(nproc)" \
  -R 'ParserRobustness|DataBlocks|LevelTest|AnimRes|AnimInstance|ObjectModel|ObjectFactory|Scenery|Bender|MultiTypeHolder|Codec|Pak|Xml|IniDocument' \
  "$@"
