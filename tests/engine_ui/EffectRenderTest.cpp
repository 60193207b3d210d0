// Stencil masks and effect shading, checked by pixels: a Mask cuts its masked children exactly
// at its edge, gray is gray, a dissolve at its ends, and fixed-step runs repeat.
#include "../support/UIFixture.h"

#include <vector>

#include "engine/graphics/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

using namespace kelp;

namespace {

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

// Turns a screen point into an offset from the centre of a 1280 by 720 canvas: (300, 200) becomes
// (-340, -160).
Vector2 fromCentre(float x, float y) { return {x - 640, y - 360}; }

Ref<Material> effectMaterial() { return makeRef<Material>(std::string("UI/UIEffect")); }

// The comparison is passed as a number. The tests use 3 for Equal and 6 for NotEqual, each against
// the reference value.
Ref<Material> stencilTest(float comp, float ref) {
    auto m = effectMaterial();
    m->SetFloat("_StencilComp", comp);
    m->SetFloat("_StencilRef", ref);
    m->SetFloat("_StencilOp", 0);
    return m;
}

} // namespace

class EffectRenderTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The base SetUp runs first, and the target has the size that fromCentre and the probed
        // positions assume.
        SceneRenderer::instance().Attach(makeRef<RenderTarget>(1280, 720));
        canvas = overlayCanvas();
    }
    // At (x, y) on screen; with a parent, (x, y) is the offset from its centre.
    template <class T = Image>
    T* box(float x, float y, Vector2 size, Color color, Transform* parent = nullptr) {
        auto* g = add<T>(parent ? parent : canvas->transform(), parent ? Vector2{x, y} : fromCentre(x, y), size);
        g->setColor(color);
        return g;
    }
    // Copies the pixels out, so the picture stays valid when a later run attaches another target.
    std::vector<Color32> frameCopy() {
        auto* t = SceneRenderer::instance().target();
        return {t->pixels(), t->pixels() + t->width() * t->height()};
    }
    Canvas* canvas = nullptr;
};

TEST_F(EffectRenderTest, MaskedChildIsCutExactlyAtTheMaskEdge) {
    // Mask over x 250..349, y 170..229 (UI pixels), drawing no colour.
    Mask* mask = box<Mask>(300, 200, {100, 60}, Color{1, 1, 1, 1});
    mask->setShowMaskGraphic(false);
    // The child reaches from 150 to 449 in x and from 50 to 349 in y, well past the mask on all
    // sides. The edges that the probes find are therefore the mask's and not the child's.
    Image* child = box(0, 0, {300, 300}, Color{0, 1, 0, 1}, mask->transform());
    child->setMaterial(stencilTest(3, 1)); // Equal 1
    box(700, 200, {40, 40}, Color{0, 0, 1, 1}); // unmasked sibling
    frames();
    struct Probe { int x, y; Color32 expected; };
    // The probes sit in pairs on both sides of each edge. The far edge is exclusive: 300 + 50 =
    // 350 is already black and 349 is the last green column.
    const Probe probes[] = {
        {250, 200, kGreen}, {249, 200, kBlack}, {349, 200, kGreen}, {350, 200, kBlack},
        {300, 170, kGreen}, {300, 169, kBlack}, {300, 229, kGreen}, {300, 230, kBlack},
        {250, 170, kGreen}, {349, 229, kGreen}, {700, 200, kBlue},
    };
    for (const Probe& p : probes) EXPECT_EQ(pixelAt(p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST_F(EffectRenderTest, ShownMaskGraphicDrawsAndOtherComparesSeeTheSameStencil) {
    Mask* mask = box<Mask>(300, 200, {100, 60}, Color{0, 0, 1, 1});
    Image* inside = box(0, 0, {40, 300}, Color{0, 1, 0, 1}, mask->transform());
    inside->setMaterial(stencilTest(3, 1));
    // This strip covers x 150..449 and y 190..209, so it crosses the mask and sticks out on both
    // sides. The probe at (200, 200) is on the part outside, and (260, 200) is on the part over
    // the mask.
    Image* outside = box(0, 0, {300, 20}, Color{1, 0, 0, 1}, mask->transform());
    outside->setMaterial(stencilTest(6, 1)); // NotEqual 1: only outside the mask
    frames();
    EXPECT_EQ(pixelAt(260, 220), kBlue);  // the mask's own colour
    EXPECT_EQ(pixelAt(300, 220), kGreen); // inside child
    EXPECT_EQ(pixelAt(300, 260), kBlack); // inside child, outside the mask
    EXPECT_EQ(pixelAt(200, 200), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(260, 200), kBlue);  // NotEqual fails over the mask
}

TEST_F(EffectRenderTest, StencilIsClearedEveryFrame) {
    Mask* mask = box<Mask>(300, 200, {100, 60}, Color{1, 1, 1, 1});
    mask->setShowMaskGraphic(false);
    // The green image is a sibling of the mask and not its child. It passes the test because the
    // mask, made before it, has already written to the stencil.
    Image* child = box(300, 200, {300, 300}, Color{0, 1, 0, 1});
    child->setMaterial(stencilTest(3, 1));
    frames();
    EXPECT_EQ(pixelAt(300, 200), kGreen);
    // Nothing writes the stencil now, so the image fails its test everywhere. Values left over
    // from the frame before would still let it show.
    mask->setEnabled(false);
    frames();
    EXPECT_EQ(pixelAt(300, 200), kBlack);
}

TEST_F(EffectRenderTest, GrayImageIsGrayAndTonePowerMixes) {
    Image* full = box(200, 200, {50, 50}, Color{1, 0.5f, 0, 1});
    Image* half = box(400, 200, {50, 50}, Color{1, 0.5f, 0, 1});
    Image* off = box(600, 200, {50, 50}, Color{1, 0.5f, 0, 1});
    auto gray = [](float power, bool on) {
        auto m = effectMaterial();
        if (on) m->EnableKeyword("TONE_GRAY");
        m->SetFloat("_TonePower", power);
        return m;
    };
    full->setMaterial(gray(1, true));
    half->setMaterial(gray(0.5f, true));
    // The power is 1 here but the keyword is off, so the source colour must come through
    // unchanged.
    off->setMaterial(gray(1, false));
    frames();
    const Color32 f = pixelAt(200, 200), h = pixelAt(400, 200), o = pixelAt(600, 200);
    // Source (255, 128, 0): luma (77 * 255 + 150 * 128 + 128) >> 8 = 152.
    EXPECT_EQ(f, (Color32{152, 152, 152, 255}));
    EXPECT_EQ(o, (Color32{255, 128, 0, 255}));
    // Half power lands midway between the source and its gray: red (255 + 152) / 2 = 203, green
    // 140, blue 76.
    EXPECT_NEAR(h.r, (255 + 152) / 2, 1);
    EXPECT_NEAR(h.g, (128 + 152) / 2, 1);
    EXPECT_NEAR(h.b, 152 / 2, 1);
}

TEST_F(EffectRenderTest, DissolveAtZeroIsWholeAtOneIsGoneAndInBetweenIsPartial) {
    struct Case { float threshold; float minShare, maxShare; };
    // The ends must be exact, with all pixels shown at 0 and none at 1. The middle has wide
    // bounds, since the share depends on the dissolve pattern.
    const Case cases[] = {{0, 1, 1}, {1, 0, 0}, {0.5f, 0.15f, 0.85f}};
    for (const Case& c : cases) {
        Image* img = box(300, 300, {200, 200}, Color{0, 1, 0, 1});
        auto m = makeRef<Material>(std::string("UI/Dissolve"));
        m->SetFloat("_DissolveThreshold", c.threshold);
        m->SetFloat("_DissolveRandom", 0.37f);
        img->setMaterial(m);
        frames();
        int shown = 0;
        for (int y = 200; y < 400; ++y)
            for (int x = 200; x < 400; ++x) shown += pixelAt(x, y) == kBlack ? 0 : 1;
        // The image covers 200..399 on both axes, which is 200 * 200 = 40000 pixels.
        const float share = shown / 40000.f;
        EXPECT_GE(share, c.minShare) << c.threshold;
        EXPECT_LE(share, c.maxShare) << c.threshold;
        // The image goes before the next case, because an undissolved one left behind would be
        // counted as shown pixels.
        DestroyImmediate(img->quarl());
    }
}

TEST_F(EffectRenderTest, TwoFixedStepRunsGiveTheSamePixels) {
    auto run = [&] {
        // The restart must come first: it drops the old scene and sets the clock and random
        // numbers back, and the step mode, target and canvas are then set up anew.
        kelp::test::restartWorld();
        Time::setFixedStepMode(0.02);
        SceneRenderer::instance().Attach(makeRef<RenderTarget>(1280, 720));
        canvas = overlayCanvas();
        Image* img = box(300, 300, {300, 200}, Color{0.2f, 0.6f, 1, 1});
        auto m = makeRef<Material>(std::string("UI/Dissolve"));
        m->SetFloat("_DissolveThreshold", 0.4f);
        // The value comes from the game's own random source, so equal pictures also need that
        // source to repeat after a restart.
        m->SetFloat("_DissolveRandom", Time::random().Range(0.f, 0.9999f));
        img->setMaterial(m);
        frames(3);
        return frameCopy();
    };
    const auto first = run();
    EXPECT_EQ(run(), first);
}
