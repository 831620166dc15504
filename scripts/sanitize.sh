#!/usr/bin/env bash
# Builds everything (the game, its tools, data and tests) with AddressSanitizer,
# UndefinedBehaviorSanitizer and leak checking in build-san/ (FEN_SAN_BUILD overrides) and
# runs the whole test suite there, end-to-end runs included. Any sanitizer report fails the
# test that caused it. The only leaks forgiven are fontconfig's caches
# (scripts/lsan.supp). Extra arguments go to ctest, e.g. -R ParserRobustness.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="${FEN_SAN_BUILD:-$root/build-san}"
source "$here/deps.sh"
fen_install_deps

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFEN_SANITIZE=address,undefined >/dev/null
# The data is made at build time by our tools, built with the sanitizers too: memory errors
# stop the build, leaks are checked in the tests (the tools' own tests run them again).
ASAN_OPTIONS="detect_leaks=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  cmake --build "$build" -j "$(nproc)"

cd "$build"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --output-on-failure -j "$(nproc)" "$@"
