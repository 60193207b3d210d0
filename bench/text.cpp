// Text layout speed: regenerating a 2,000-character text once the glyph atlas is warm.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/TextGenerator.h"
#include "engine/world/Engine.h"

using namespace kelp;

namespace {

// Text of at least `chars` visible characters (tags do not count), optionally half Chinese.
std::string sampleText(int chars, bool cjk) {
    const std::string latin = "The quick brown fox jumps over the lazy dog. <color=#ffcc00>Gold</color> and <b>bold</b> ";
    const std::string han = "文字排版的速度测试，中文与English混排。";
    std::string out;
    std::vector<StyledChar> parsed;
    for (int i = 0;; ++i) {
        RichText::Parse(out, true, {}, 18, FontStyle::Normal, parsed);
        if (static_cast<int>(parsed.size()) >= chars) return out;
        out += cjk && i % 2 ? han : latin;
    }
}

TextGenerationSettings settings() {
    TextGenerationSettings s;
    s.fontSize = 18;
    s.generationExtents = {640, 2000};
    s.pivot = {0, 1};
    return s;
}

void populate(benchmark::State& state, bool cjk) {
    kelp::Engine world;
    const std::string text = sampleText(2000, cjk);
    TextGenerator g;
    const TextGenerationSettings s = settings();
    g.Populate(text, s); // warms the atlas
    for (auto _ : state) {
        g.Populate(text, s);
        benchmark::DoNotOptimize(g.verts().data());
    }
    state.counters["chars"] = g.characterCount();
    state.counters["lines"] = g.lineCount();
}

void BM_Populate2000Latin(benchmark::State& state) { populate(state, false); }
void BM_Populate2000Mixed(benchmark::State& state) { populate(state, true); }

} // namespace

BENCHMARK(BM_Populate2000Latin)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Populate2000Mixed)->Unit(benchmark::kMicrosecond);
