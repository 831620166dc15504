#!/usr/bin/env bash
# The former parser-only sanitizer run; now the whole suite under the sanitizers
# (scripts/sanitize.sh). Extra arguments go to ctest, e.g. -R 'ParserRobustness|Codec'.
exec "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/sanitize.sh" "$@"
