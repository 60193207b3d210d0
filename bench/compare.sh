#!/usr/bin/env bash
# Side by side with LÖVE 11.4 (Debian's `love`, headless): start-up, idle frame, peak RSS, then
# the Lua call path and the screenshot from Kelp's own benchmarks. Builds a Release dir with the
# benchmarks, runs every process pinned to one core, LÖVE and Kelp interleaved, and prints medians
# and ratios. Usage: bench/compare.sh [build-dir]   (environment: CPU=core, ROUNDS=n, JOBS=n)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
cpu=${CPU:-2}
rounds=${ROUNDS:-21}
frames=${FRAMES:-200000}
command -v love >/dev/null || { echo "compare.sh: needs Debian's love package (apt-get install -y love)" >&2; exit 2; }

if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELP_BENCH=ON -DKELP_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j "${JOBS:-4}" --target kelp bench_lua_binding bench_screenshot >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/kelp" pack bench/love/kelp-game "$work/game" >/dev/null
pin=(taskset -c "$cpu")
love_run() { KELP_BENCH_FRAMES=$1 "${pin[@]}" love bench/love/game >/dev/null 2>&1; }
kelp_run() {
    "${pin[@]}" "$build/kelp" run --assets "$work/game" --data "$work/data" --fixed-dt 0.02 --frames "$1" \
        >/dev/null 2>&1
}
# Wall time of one command in microseconds.
micros() {
    local t0=$EPOCHREALTIME
    "$@"
    local t1=$EPOCHREALTIME
    echo $(( (${t1/./} - ${t0/./}) ))
}
# Peak resident set of one command in kB.
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

kelp_run 1   # the data folder and the page cache, before any timing
for _ in $(seq "$rounds"); do
    micros love_run 1 >>"$work/love-start"
    micros kelp_run 1 >>"$work/kelp-start"
    micros love_run "$frames" >>"$work/love-long"
    micros kelp_run "$frames" >>"$work/kelp-long"
done
for _ in 1 2 3 4 5; do
    KELP_BENCH_FRAMES=1 peak_kb "${pin[@]}" love bench/love/game >>"$work/love-rss"
    peak_kb "${pin[@]}" "$build/kelp" run --assets "$work/game" --data "$work/data" --fixed-dt 0.02 --frames 1 >>"$work/kelp-rss"
done

ls=$(median <"$work/love-start"); ks=$(median <"$work/kelp-start")
ll=$(median <"$work/love-long"); kl=$(median <"$work/kelp-long")
lr=$(median <"$work/love-rss"); kr=$(median <"$work/kelp-rss")

# Google Benchmark lines: name, time, unit; real_time of the median repetition.
bench_ns() { awk -v n="$2" '$1 == n"_median" {t=$2; u=$3; f=(u=="us")?1000:(u=="ms")?1e6:1; print t*f}' "$1"; }
"${pin[@]}" "$build/bench/bench_lua_binding" --benchmark_filter='UpdateRaw|UpdateFromCpp|RawLength|BoundLengthStdString' \
    --benchmark_repetitions=9 --benchmark_report_aggregates_only=true >"$work/lua" 2>/dev/null
"${pin[@]}" "$build/bench/bench_screenshot" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    >"$work/shot" 2>/dev/null
ur=$(bench_ns "$work/lua" BM_UpdateRaw); uk=$(bench_ns "$work/lua" BM_UpdateFromCpp)
br=$(bench_ns "$work/lua" BM_RawLength); bk=$(bench_ns "$work/lua" BM_BoundLengthStdString)
shot=$(bench_ns "$work/shot" BM_Screenshot)
allocs=$(awk '$1 == "BM_IdleFrame_median" {for (i = 1; i <= NF; ++i) if ($i ~ /^allocs_per_frame=/) {sub(/.*=/, "", $i); print $i}}' "$work/shot")

awk -v ls="$ls" -v ks="$ks" -v ll="$ll" -v kl="$kl" -v lr="$lr" -v kr="$kr" -v f="$frames" \
    -v ur="$ur" -v uk="$uk" -v br="$br" -v bk="$bk" -v shot="$shot" -v allocs="$allocs" -v rounds="$rounds" -v cpu="$cpu" '
function row(m, a, b, r, goal) { printf "| %s | %s | %s (%.2f×) | %s |\n", m, a, b, r, goal }
BEGIN {
    printf "LÖVE 11.4 and Kelp, pinned to core %d, %d interleaved rounds, medians\n\n", cpu, rounds
    print "| measure | LÖVE | Kelp | goal |"
    print "|---|---|---|---|"
    row("process start → first `Update` of a minimal game → exit", sprintf("%.1f ms", ls / 1000), sprintf("%.1f ms", ks / 1000), ks / ls, "≤ 0.5× LÖVE")
    li = (ll - ls) * 1000 / (f - 1); ki = (kl - ks) * 1000 / (f - 1)
    row("idle frame, empty `Main`, headless", sprintf("%.0f ns", li), sprintf("%.0f ns", ki), ki / li, "≤ 2× LÖVE")
    printf "| heap allocations per idle frame (demo login window) | 0 | %s | 0 |\n", allocs
    row("peak RSS, minimal game", sprintf("%.1f MB", lr / 1024), sprintf("%.1f MB", kr / 1024), kr / lr, "≤ 1× LÖVE")
    row("C++ → Lua `Update` call vs raw `rawgeti`+`pcall`", sprintf("%.1f ns", ur), sprintf("%.1f ns", uk), uk / ur, "≤ 1.2×")
    row("bound call taking `const std::string&` vs raw C function", sprintf("%.1f ns", br / 1000), sprintf("%.1f ns", bk / 1000), bk / br, "≤ 1.2×")
    printf "| one 720x1280 screenshot (demo login window) | — | %.1f ms | ≤ 8 ms |\n", shot / 1e6
}'
