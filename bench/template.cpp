// Instantiation of a 200-object template (a list of rows, each with a rect transform and a
// behaviour with fields and references), and cloning of the live tree it makes.
#include <benchmark/benchmark.h>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Runtime.h"
#include "engine/world/Engine.h"

using namespace kelp;
using json = nlohmann::json;

namespace {

// Describes a root and its linked rows as JSON, turns that into a template, and times two ways of
// making the tree: from the template and by copying a live instance. Both benchmarks get their
// template from makeTemplate, which registers Row's fields before it builds the JSON that names
// them. Each loop destroys its copy while the timer is paused.
class Row : public Behaviour {
    KELP_OBJECT(Row, Behaviour)
public:
    float height = 0;
    std::string label;
    Ref<Quarl> next;
    // Drops the reference to the next row, so a destroyed row no longer holds on to its neighbour.
    void OnDestroy() override { next.reset(); }
};

// A root with 199 children; each row refers to the next one.
Ref<Template> makeTemplate() {
    // These names must match the keys under "fields" below; each pairs a reader with a writer.
    ComponentRegistry::instance()
        .add<Row>()
        .field("height", [](const Row& r) { return r.height; }, [](Row& r, float v) { r.height = v; })
        .field("label", [](const Row& r) { return r.label; }, [](Row& r, std::string v) { r.label = std::move(v); })
        .field("next", [](const Row& r) { return r.next; }, [](Row& r, Ref<Quarl> v) { r.next = v; });
    json children = json::array();
    for (int i = 1; i < 200; ++i) {
        json fields = {{"height", 40.0 + i}, {"label", "row " + std::to_string(i)}};
        // The ids run from 1 to 199, so row 198 refers to 199 and row 199 gets no "next", as there
        // is no id 200.
        if (i + 1 < 200) fields["next"] = {{"ref", i + 1}};
        children.push_back({{"id", i},
                            {"name", "Row" + std::to_string(i)},
                            {"components",
                             {{{"type", "RectTransform"},
                               {"fields", {{"anchoredPosition", {0, -40 * i}}, {"sizeDelta", {600, 40}}}}},
                              {{"type", "Row"}, {"fields", fields}}}}});
    }
    json doc = {{"name", "List"},
                {"components", {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {600, 8000}}}}}}},
                {"children", children}};
    return Template::FromJson("list", doc, {}, nullptr);
}

void BM_InstantiateTemplate200(benchmark::State& state) {
    // Declared first, so it is destroyed last, after the template.
    kelp::Engine world;
    Ref<Template> t = makeTemplate();
    for (auto _ : state) {
        Ref<Quarl> q = t->Instantiate();
        benchmark::DoNotOptimize(q.get());
        state.PauseTiming();
        // Without this, each pass would leave another 200 objects in the world.
        DestroyImmediate(q.get());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplate200)->Unit(benchmark::kMicrosecond);

void BM_CloneLiveTree200(benchmark::State& state) {
    kelp::Engine world;
    Ref<Quarl> original = makeTemplate()->Instantiate();
    for (auto _ : state) {
        // Copies the live objects, so this loop uses neither the JSON nor the template's own
        // Instantiate.
        Ref<Quarl> q = Template::Instantiate(*original);
        benchmark::DoNotOptimize(q.get());
        state.PauseTiming();
        DestroyImmediate(q.get());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CloneLiveTree200)->Unit(benchmark::kMicrosecond);

} // namespace
