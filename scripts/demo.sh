#!/usr/bin/env bash
# Installs what the build needs, builds Kelp and runs the bundled demo game in fixed-step mode:
# an input timeline walks through its screens (login, lobby, shop dialog, effects, chat window,
# the story window with its typewriter, underlines, inline image and a link that opens a dialog,
# back to login; the chat window talks to `kelp netecho` on 127.0.0.1:7001 when one runs), a
# screenshot of each screen is written to out/demo/, and the game quits by itself.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELP_TESTS=OFF
cmake --build build/release -j "$(nproc)"
out=out/demo
mkdir -p "$out"
build/release/kelp run --fixed-dt 0.02 --frames 700 --exit-on-error --data "$out/data" \
    --input examples/walkthrough.json \
    --screenshot "$out/1-login.png" --screenshot-frame 30 \
    --screenshot "$out/2-lobby.png" --screenshot-frame 80 \
    --screenshot "$out/3-shop-dialog.png" --screenshot-frame 130 \
    --screenshot "$out/4-lobby-after-purchase.png" --screenshot-frame 170 \
    --screenshot "$out/5-effects.png" --screenshot-frame 215 \
    --screenshot "$out/6-effects-later.png" --screenshot-frame 280 \
    --screenshot "$out/7-chat.png" --screenshot-frame 380 \
    --screenshot "$out/8-story-typing.png" --screenshot-frame 445 \
    --screenshot "$out/9-story.png" --screenshot-frame 520 \
    --screenshot "$out/10-story-link-dialog.png" --screenshot-frame 560 \
    --screenshot "$out/11-back-to-login.png" --screenshot-frame 655 \
    "$@"
echo "demo finished; screenshots are in $out/"
