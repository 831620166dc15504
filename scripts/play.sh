#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Without a display the game
# runs under Xvfb for a few seconds and leaves a screenshot in build/screenshot.png.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/deps.sh"
fen_install_deps
fen_build
bin="$here/../build/bin"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin/fenwater" "$@"
fi
echo "No display found: running the game under Xvfb for 10 seconds; the screen is saved to build/screenshot.png."
FEN_SHOT="$here/../build/screenshot.png" FEN_QUIT_AFTER_MS="${FEN_QUIT_AFTER_MS:-10000}" \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$bin/fenwater" "$@"
echo "Screenshot: build/screenshot.png"
