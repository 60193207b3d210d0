#!/usr/bin/env bash
# Installs what the build needs, builds Kelp and runs the bundled demo game in fixed-step mode:
# an input timeline walks through its screens (five rapid taps open the hidden debug panel over
# login, then lobby, shop dialog, effects, more effects: a gray locked button, a dissolve, a masked
# panel, a camera shake, a raised window and a top bar below a notch; the chat window, the sea
# chart panned with one finger and zoomed with two, the story window with a typewriter intro,
# underlines, an inline image and a link, the inventory with its recycling list, long-press
# button, sort menu and hollow-mask tutorial, back to login; the chat window talks to `kelp netecho`
# on 127.0.0.1:7001 when one runs), checks what each shows, writes a screenshot of each to
# out/demo/, and the game quits by itself.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELP_TESTS=OFF
cmake --build build/release -j "$(nproc)"
out=out/demo
mkdir -p "$out"
# The timeline checks each screen (expect steps) and takes its screenshots in the working folder.
root=$(pwd)
(cd "$out" && "$root/build/release/kelp" run --fixed-dt 0.02 --frames 1300 --exit-on-error --data data \
    --input "$root/examples/walkthrough.json" "$@")
echo "demo finished; screenshots are in $out/"
