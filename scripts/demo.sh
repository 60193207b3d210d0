#!/usr/bin/env bash
# Installs what the build needs, builds Kelp and runs the bundled demo game in fixed-step mode,
# writing a screenshot of each screen to out/demo/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELP_TESTS=OFF
cmake --build build/release -j "$(nproc)"
mkdir -p out/demo
build/release/kelp run --fixed-dt 0.02 --frames 600 --data out/demo/data "$@"
echo "demo finished; screenshots are in out/demo/"
