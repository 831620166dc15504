#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/deps.sh"
fen_install_deps
fen_build
cd "$here/../build"
ctest --output-on-failure -j "$(nproc)" "$@"
