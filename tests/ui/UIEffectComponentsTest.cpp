// The effect components: UIChildMask cuts UI graphics and skeletons below it at the mask's edge
// and takes the mask off again; UIDissolve runs over real time, recycles its materials and hides
// its images at threshold 1; UIAdapter moves elements down by their own or the shared inset;
// UITest clips particles to its rectangle mask.
#include "EffectFixture.h"

#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/ParticleSystemRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "ui/UIAdapter.h"
#include "ui/UIChildMask.h"
#include "ui/UIDissolve.h"
#include "ui/UIEffectIns.h"
#include "ui/UITest.h"
#include "widgets/ImageEx.h"

using Framework::UIEffectIns;
using Framework::UI::UIAdapter;
using Framework::UI::UIChildMask;
using Framework::UI::UIDissolve;
using kelp::Color32;

namespace {

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};

} // namespace

TEST_F(EffectFixture, ChildMaskCutsGraphicsAtTheMaskEdgeAndResets) {
    // The mask covers x 250..349, y 170..229 and draws no colour; the child is larger.
    auto* mask = add<kelp::Mask>(canvas->transform(), {300 - 640, 200 - 360}, {100, 60});
    // With the mask's own graphic hidden, a green pixel can come only from the child.
    mask->setShowMaskGraphic(false);
    auto* childMask = mask->quarl()->AddComponent<UIChildMask>();
    // At 300x300 the child reaches past the 100x60 mask on every side, so a black probe outside
    // the mask means that the child was cut, not that nothing was there.
    kelp::Image* child = image(0, 0, {300, 300}, kelp::Color{0, 1, 0, 1}, mask->transform());
    frames();
    ASSERT_EQ(childMask->m_graphics.size(), 2u); // the mask graphic and the child
    struct Probe { int x, y; Color32 expected; };
    // The probes come in pairs, the last pixel inside an edge and the first one outside it: 250
    // and 249, 349 and 350 across, 229 and 230 down the y axis.
    for (const Probe& p : {Probe{250, 200, kGreen}, Probe{249, 200, kBlack}, Probe{349, 200, kGreen},
                           Probe{350, 200, kBlack}, Probe{300, 229, kGreen}, Probe{300, 230, kBlack}})
        EXPECT_EQ(pixelAt(p.x, p.y), p.expected) << p.x << "," << p.y;

    // Gray on a masked graphic keeps its stencil: one material carries both.
    UIEffectIns::SetGrayEffect(child, true, 1);
    EXPECT_FLOAT_EQ(child->material()->GetFloat("_StencilComp"), 3);
    // ResetMask takes off the stencil and empties the list but leaves gray on. The child is pure
    // green, so equal red and blue prove little alone; together with a pixel that is not black
    // they show that it reaches past the old edge again.
    childMask->ResetMask();
    EXPECT_TRUE(childMask->m_graphics.empty());
    frames();
    EXPECT_EQ(pixelAt(249, 200).r, pixelAt(249, 200).b) << "unmasked and gray";
    EXPECT_NE(pixelAt(249, 200), kBlack);
}

TEST_F(EffectFixture, ChildMaskKindsAddAndResetObjectsPlacedLater) {
    auto holder = rect("Holder", canvas->transform(), {0, 0}, {100, 100});
    auto* childMask = holder->AddComponent<UIChildMask>();
    // The kinds are chosen before the first frame, in which the component gathers what lies below
    // it.
    childMask->m_particle = true;
    childMask->m_sinew = true;
    childMask->m_stencilRef = 2;
    kelp::SkeletonAnimation* sk = skeleton(holder->transform());
    frames();
    // With m_particle on the skeleton is a renderer too; the list of graphics holds none.
    EXPECT_EQ(childMask->m_renderers.size(), 1u);
    EXPECT_EQ(childMask->m_skeletonRenderers.size(), 1u);
    EXPECT_FLOAT_EQ(UIEffectIns::SinewEffectMaterial(sk)->GetFloat("_StencilRef"), 2);

    // This object is made after the gathering, so only the Add calls can bring it in. It carries a
    // particle renderer itself and an image on a child, which AddUI has to find below the object
    // it is given.
    auto late = kelp::Quarl::Create("Late", holder->transform());
    auto* fx = late->AddComponent<kelp::ParticleSystemRenderer>();
    kelp::Image* tile = image(0, 0, {10, 10}, kelp::Color::white(), late->transform());
    childMask->AddParticle(late.get());
    childMask->AddUI(late.get());
    EXPECT_EQ(childMask->m_renderers.size(), 2u);
    EXPECT_FLOAT_EQ(fx->sharedMaterial()->GetFloat("_StencilComp"), 3);
    EXPECT_FLOAT_EQ(tile->material()->GetFloat("_StencilRef"), 2);
    // The resets touch only what lies under the object passed in: the renderers go from 2 back to
    // 1, and the skeleton keeps its mask until the component is destroyed.
    childMask->ResetParticle(late.get());
    childMask->ResetUI(late.get());
    EXPECT_EQ(childMask->m_renderers.size(), 1u);
    EXPECT_TRUE(childMask->m_graphics.empty());
    // A mask sets the comparison to 3, and 8 is the value a reset puts back.
    EXPECT_FLOAT_EQ(fx->sharedMaterial()->GetFloat("_StencilComp"), 8);
    EXPECT_FLOAT_EQ(tile->material()->GetFloat("_StencilComp"), 8);
    kelp::DestroyImmediate(childMask); // destroying the component resets the rest
    EXPECT_FLOAT_EQ(UIEffectIns::SinewEffectMaterial(sk)->GetFloat("_StencilComp"), 8);
}

class DissolveTest : public EffectFixture {
protected:
    void SetUp() override {
        // The base set-up runs first because the canvas and the shader list used below come from
        // it.
        EffectFixture::SetUp();
        shaders.push_back(kelp::Shader::Create("UI/Dissolve", {{"_DissolveThreshold", kelp::ShaderPropertyType::Float, {}},
                                                              {"_DissolveRandom", kelp::ShaderPropertyType::Float, {}}}));
        auto q = rect("Img", canvas->transform(), {200 - 640, 200 - 360}, {60, 60});
        img = q->AddComponent<Framework::ImageEx>();
        img->setColor(kelp::Color{0, 1, 0, 1});
        dissolve = q->AddComponent<UIDissolve>();
        dissolve->m_target = {kelp::Ref<Framework::ImageEx>(img)};
        // shaders.back() is the dissolve shader only as long as nothing else is pushed after it.
        dissolve->m_material = kelp::makeRef<kelp::Material>(kelp::Ref<kelp::Shader>(shaders.back()));
        // The short time lets a test see both phases: two frames leave the threshold between 0 and
        // 1, and five more take it to 1 or beyond.
        dissolve->m_time = 0.1f;
    }
    // This reads the material the image has at the moment, so it may be called only while a
    // dissolve material is on it; after ExeStop the image has none.
    float threshold() const { return img->material()->GetFloat("_DissolveThreshold"); }
    Framework::ImageEx* img = nullptr;
    UIDissolve* dissolve = nullptr;
};

TEST_F(DissolveTest, RunsOverRealTimeAndHidesTheImageAtOne) {
    frames();
    EXPECT_EQ(pixelAt(200, 200), kGreen);
    kelp::Time::setTimeScale(0); // a paused game: the dissolve still runs
    dissolve->ExeStart();
    kelp::Material* m = img->material().get();
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m, dissolve->m_material.get()) << "a copy of the template";
    const float seed = m->GetFloat("_DissolveRandom");
    EXPECT_GE(seed, 0);
    // The small addition allows for rounding at the upper end of the random range.
    EXPECT_LT(seed, 0.9999f + 1e-6f);
    frames(2);
    EXPECT_GT(threshold(), 0);
    EXPECT_LT(threshold(), 1);
    frames(5);
    EXPECT_GE(threshold(), 1);
    EXPECT_EQ(pixelAt(200, 200), kBlack) << "threshold 1 hides the image";
    dissolve->ExeStop();
    EXPECT_EQ(img->material(), nullptr);
    // The queue is static, shared by all dissolves, so the expected 1 also needs it to be empty
    // when the test begins.
    EXPECT_EQ(UIDissolve::queuedMaterials(), 1u);
    frames();
    EXPECT_EQ(pixelAt(200, 200), kGreen);
}

TEST_F(DissolveTest, RestartRecyclesTheMaterialAndZeroTimeEndsInTheFirstFrame) {
    dissolve->StartDissolve(true);
    frames(3);
    kelp::Material* first = img->material().get();
    // Three frames of progress are noted here; after the restart one frame must give less, which a
    // dissolve that went on from its old threshold would not.
    const float before = threshold();
    dissolve->StartDissolve(true); // the old material is queued, then taken again
    EXPECT_EQ(img->material().get(), first);
    EXPECT_EQ(UIDissolve::queuedMaterials(), 0u);
    frames(1);
    EXPECT_LT(threshold(), before) << "restarted from 0";
    dissolve->m_time = 0;
    dissolve->StartDissolve(true);
    frames(2);
    // A time of 0 is replaced by 0.001 in the field itself, so the threshold is past 1 as soon as
    // a frame has run and the task is over.
    EXPECT_FLOAT_EQ(dissolve->m_time, 0.001f);
    EXPECT_GE(threshold(), 1);
    EXPECT_FALSE(dissolve->IsTaskRunning("UIDissolve"));
}

TEST_F(EffectFixture, AdapterMovesElementsByTheirOwnOrTheSharedInset) {
    struct Case {
        float shared, own;
        UIAdapter::AdapterType type;
        kelp::Vector2 offsetMax, anchored;
    };
    // A 200x100 element anchored at the top centre, its pivot 40 below the anchor.
    const Case cases[] = {
        {44, 0, UIAdapter::AdapterType::OffsetMaxY, {0, -44}, {-50, -67}}, // the top edge moves, the bottom stays
        {44, 0, UIAdapter::AdapterType::AnchoredPositionY, {100, -34}, {0, -84}},
        {44, 20, UIAdapter::AdapterType::AnchoredPositionY, {100, -10}, {0, -60}},
        {0, 0, UIAdapter::AdapterType::OffsetMaxY, {100, 10}, {0, -40}},
    };
    // Untouched, the element has offsetMax (100, 10) and offsetMin (-100, -90). Case 1 sets
    // offsetMax to (0, -44), so its height becomes 46 and its centre -90 + 23 = -67. Case 2 moves
    // the whole element: -40 - 44 = -84. Case 3 uses its own 20 instead of the shared 44: -60.
    // Case 4 has no inset and changes nothing.
    for (const Case& c : cases) {
        // The shared inset is static and outlives each adapter, so every case sets it anew.
        UIAdapter::setStaticTopY(c.shared);
        auto q = kelp::Quarl::CreateUI("Bar", canvas->transform());
        auto* rt = q->rectTransform();
        rt->setAnchorMin({0.5f, 1});
        rt->setAnchorMax({0.5f, 1});
        rt->setSizeDelta({200, 100});
        rt->setAnchoredPosition({0, -40});
        // The adapter's fields are set before it wakes, as a template sets them.
        q->SetActive(false);
        auto* adapter = q->AddComponent<UIAdapter>();
        adapter->m_adapter = c.type;
        adapter->m_topY = c.own;
        // Waking applies the inset at once; the values are read below without a frame in between.
        q->SetActive(true);
        const kelp::Vector2 om = rt->offsetMax(), ap = rt->anchoredPosition();
        EXPECT_NEAR(om.x, c.offsetMax.x, 1e-4f) << c.shared << "/" << c.own;
        EXPECT_NEAR(om.y, c.offsetMax.y, 1e-4f) << c.shared << "/" << c.own;
        EXPECT_NEAR(ap.y, c.anchored.y, 1e-4f) << c.shared << "/" << c.own;
        EXPECT_FLOAT_EQ(adapter->m_topY, c.own > 0 ? c.own : c.shared);
    }
}

TEST_F(EffectFixture, UITestClipsItsParticlesToTheRectMaskOrFails) {
    auto clip = rect("Clip", canvas->transform(), {0, 0}, {200, 100});
    clip->AddComponent<kelp::RectMask>();
    frames(); // the canvas placed over the screen
    auto holder = kelp::Quarl::CreateUI("Holder", clip->transform());
    // The component is added before its particles exist; they only have to be there when the first
    // frame runs.
    auto* test = holder->AddComponent<Framework::UI::UITest>();
    auto fx = kelp::Quarl::Create("Fx", holder->transform());
    fx->AddComponent<kelp::ParticleSystem>();
    auto* renderer = fx->GetComponent<kelp::ParticleSystemRenderer>();
    ASSERT_NE(renderer, nullptr);
    frames();
    // Corner 0 holds the smallest x and y and corner 2 the largest, so these two are enough for
    // the clip rectangle.
    const auto corners = clip->rectTransform()->GetWorldCorners();
    kelp::Material* m = renderer->material();
    EXPECT_FLOAT_EQ(m->GetFloat("_MinX"), corners[0].x);
    EXPECT_FLOAT_EQ(m->GetFloat("_MinY"), corners[0].y);
    EXPECT_FLOAT_EQ(m->GetFloat("_MaxX"), corners[2].x);
    EXPECT_FLOAT_EQ(m->GetFloat("_MaxY"), corners[2].y);
    // Setting the field alone is not relied on; SetSortingOrder carries it to the renderer.
    test->order = 42;
    test->SetSortingOrder();
    EXPECT_EQ(renderer->sortingOrder(), 42);

    errors.clear();
    // Placed directly under the canvas, outside Clip, this one has no RectMask above it.
    kelp::Quarl::CreateUI("Lonely", canvas->transform())->AddComponent<Framework::UI::UITest>();
    frames();
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) { return e.find("UITest: no RectMask") != std::string::npos; }));
}
