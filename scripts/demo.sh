#!/usr/bin/env bash
# Installs what the build needs, builds Kelp and runs the bundled demo game in fixed-step mode:
# an input timeline walks through its screens (five rapid taps open the hidden debug panel over
# login, then lobby, shop dialog, effects, chat window, the sea chart panned with one finger and
# zoomed with two, back to login; the chat window talks to `kelp netecho` on 127.0.0.1:7001 when
# one runs), a screenshot of each screen is written to out/demo/, and the game quits by itself.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELP_TESTS=OFF
cmake --build build/release -j "$(nproc)"
out=out/demo
mkdir -p "$out"
build/release/kelp run --fixed-dt 0.02 --frames 600 --exit-on-error --data "$out/data" \
    --input examples/walkthrough.json \
    --screenshot "$out/01-debug-panel-after-five-taps.png" --screenshot-frame 32 \
    --screenshot "$out/02-login.png" --screenshot-frame 39 \
    --screenshot "$out/03-lobby.png" --screenshot-frame 80 \
    --screenshot "$out/04-shop-dialog.png" --screenshot-frame 130 \
    --screenshot "$out/05-lobby-after-purchase.png" --screenshot-frame 170 \
    --screenshot "$out/06-effects.png" --screenshot-frame 215 \
    --screenshot "$out/07-effects-later.png" --screenshot-frame 280 \
    --screenshot "$out/08-chat.png" --screenshot-frame 380 \
    --screenshot "$out/09-map.png" --screenshot-frame 445 \
    --screenshot "$out/10-map-pinching.png" --screenshot-frame 462 \
    --screenshot "$out/11-map-dragging.png" --screenshot-frame 490 \
    --screenshot "$out/12-back-to-login.png" --screenshot-frame 548 \
    "$@"
echo "demo finished; screenshots are in $out/"
