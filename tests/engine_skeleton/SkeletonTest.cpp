// The skeleton runtime: its JSON format and errors, poses at given times under the fixed clock,
// tracks that loop or hold, and the renderer's drawing with its material override map.
#include "../support/UIFixture.h"

#include <nlohmann/json.hpp>

#include "engine/asset/AssetDecoder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/lua/State.h"
#include "engine/world/EngineBindings.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/Mask.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace kelp;
using json = nlohmann::json;

namespace {

// A 32x16 atlas: a red opaque 16x16 region "body" on the left, a green one "flag" on the right.
Ref<Texture> atlasTexture() {
    std::vector<Color32> px(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) px[y * 32 + x] = x < 16 ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255};
    auto t = makeRef<Texture>(32, 16, std::move(px));
    // Point sampling keeps the red and green halves from blending at x = 16, so the pixel tests
    // can compare exact colours.
    t->filterMode = FilterMode::Point;
    return t;
}

// Builds a fresh document on each call, so a test may edit its own copy. In the setup pose the
// hand sits at 10 + 20 = 30 on the x axis. The hand slot names no setup attachment and its flag
// gives no size, which exercises both defaults.
json document() {
    return json::parse(R"({
      "atlases": [{"name": "toy", "texture": "res/toy.png", "regions": {"body": [0, 0, 16, 16], "flag": [16, 0, 16, 16]}}],
      "bones": [
        {"name": "root"},
        {"name": "arm", "parent": "root", "x": 10, "y": 0},
        {"name": "hand", "parent": "arm", "x": 20, "y": 0}
      ],
      "slots": [
        {"name": "body", "bone": "root", "attachment": "body", "attachments": {"body": {"width": 40, "height": 40}}},
        {"name": "hand", "bone": "hand", "attachments": {"flag": {}, "fist": {"region": "body", "width": 8, "height": 8}}}
      ],
      "animations": {
        "wave": {
          "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}, {"time": 2, "angle": 0}]},
                    "root": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": 1, "x": 5, "y": 0}]}},
          "slots": {"hand": {"attachment": [{"time": 0, "name": "flag"}, {"time": 1.5, "name": "fist"}],
                             "color": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 2, "color": [1, 1, 1, 0]}]}}
        },
        "jump": {"bones": {"root": {"translate": [{"time": 0, "y": 0}, {"time": 0.5, "y": 10}],
                                    "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.5, "x": 2, "y": 0.5}]}}}
      }
    })");
}

// The resolver knows one texture path and returns an empty reference for any other, which is how
// the missing texture case arises. The message is copied out only if the caller passed a pointer.
Ref<SkeletonData> load(const json& doc, std::string* error = nullptr) {
    auto tex = atlasTexture();
    std::string e;
    auto d = SkeletonData::FromJson("toy", doc, [tex](const std::string& path, const TypeInfo&) {
        return path == "res/toy.png" ? Ref<Object>(tex) : Ref<Object>();
    }, &e);
    if (error) *error = e;
    return d;
}

TEST(SkeletonData, ReadsBonesSlotsAttachmentsAndAnimations) {
    std::string error;
    auto d = load(document(), &error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->bones().size(), 3u);
    // Parents are stored as indices into the bone list: hand is bone 2 and points at arm, bone 1.
    EXPECT_EQ(d->bones()[2].parent, 1);
    // Here -1 means that the slot shows no attachment in the setup pose.
    EXPECT_EQ(d->slots()[1].attachment, -1);
    // An attachment without a size takes its region's pixels.
    const SlotData& hand = d->slots()[1];
    EXPECT_EQ(hand.attachments[hand.attachmentIndex("flag")].width, 16.f);
    EXPECT_EQ(hand.attachments[hand.attachmentIndex("fist")].width, 8.f);
    ASSERT_NE(d->FindAnimation("wave"), nullptr);
    // The duration is the time of the animation's last key: 2 s in wave, 0.5 s in jump.
    EXPECT_FLOAT_EQ(d->FindAnimation("wave")->duration, 2);
    EXPECT_FLOAT_EQ(d->FindAnimation("jump")->duration, 0.5f);
    // No material given: a "Sinew/Skeleton" material of the atlas texture.
    ASSERT_TRUE(d->atlases()[0].material);
    EXPECT_EQ(d->atlases()[0].material->shaderName(), "Sinew/Skeleton");
    EXPECT_EQ(d->atlases()[0].material->mainTexture(), d->atlases()[0].texture.get());
}

// Breaks one thing per case in a valid document and expects an empty result whose message contains
// the given part. For example, a region at x = 20 with width 16 ends at 36, past the 32 pixel
// image, and a key moved to 3 s stands before one at 2 s.
TEST(SkeletonData, BadDocumentsAreRefusedWithTheirReason) {
    struct Case { const char* name; std::function<void(json&)> edit; const char* message; };
    const Case cases[] = {
        {"no atlas", [](json& d) { d.erase("atlases"); }, "exactly one atlas"},
        {"missing texture", [](json& d) { d["atlases"][0]["texture"] = "res/none.png"; }, "texture \"res/none.png\" not found"},
        {"region outside", [](json& d) { d["atlases"][0]["regions"]["body"] = {20, 0, 16, 16}; }, "lies outside the image"},
        {"unknown parent", [](json& d) { d["bones"][1]["parent"] = "nobody"; }, "not an earlier bone"},
        {"two roots", [](json& d) { d["bones"][1].erase("parent"); }, "only the first bone"},
        {"slot bone", [](json& d) { d["slots"][0]["bone"] = "leg"; }, "bone \"leg\" not found"},
        {"setup attachment", [](json& d) { d["slots"][0]["attachment"] = "hat"; }, "setup attachment \"hat\""},
        {"unordered keys", [](json& d) { d["animations"]["wave"]["bones"]["arm"]["rotate"][1]["time"] = 3; },
         "in order"},
        {"bad curve", [](json& d) { d["animations"]["jump"]["bones"]["root"]["scale"][0]["curve"] = "bezier"; },
         "\"curve\" is \"linear\" or \"stepped\""},
        {"bad timeline", [](json& d) { d["animations"]["jump"]["bones"]["root"]["shear"] = json::array({{{"time", 0}}}); },
         "\"rotate\", \"translate\" or \"scale\""},
        {"number as text", [](json& d) { d["bones"][1]["x"] = "ten"; }, "\"x\" must be a number"},
    };
    for (const Case& c : cases) {
        json doc = document();
        c.edit(doc);
        std::string error;
        EXPECT_FALSE(load(doc, &error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

// A ".skeleton" entry decodes through the decoder the engine world installs; a bare world has none.
TEST(SkeletonData, SkeletonFilesDecodeInAnEngineWorldOnly) {
    const std::string text = document().dump();
    // Both worlds decode the same bytes through this helper, so a different outcome can only come
    // from the world it runs in.
    const auto decode = [&](std::string* error) {
        auto tex = atlasTexture();
        return AssetDecoder::Decode("assets/res/toy.skeleton", std::vector<uint8_t>(text.begin(), text.end()),
                                    [tex](const std::string& path, const TypeInfo*) {
                                        return path == "res/toy.png" ? Ref<Object>(tex) : Ref<Object>();
                                    }, error);
    };
    std::string error;
    auto d = as<SkeletonData>(decode(&error));
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->name(), "toy");
    EXPECT_EQ(d->bones().size(), 3u);
    kelp::test::restartWorld([&] {
        World bare;
        EXPECT_FALSE(decode(&error));
        EXPECT_EQ(error, "not an asset kind the engine loads");
    });
}

// Steps one track through four times. At 0.5 s the arm is halfway to 90 degrees, so the hand is 20
// units from (10, 0) at 45 degrees, about (24.14, 14.14). At 1 s the root's stepped key jumps to x
// = 5 and the arm points up, giving (5 + 10, 20). At 1.5 s the arm is back at 45 degrees and alpha
// is 1 - 1.5 / 2 = 0.25.
TEST(Skeleton, PosesAtGivenTimesWithLinearAndSteppedKeys) {
    auto d = load(document());
    ASSERT_TRUE(d);
    Skeleton sk(d);
    AnimationState st(d);
    ASSERT_TRUE(st.SetAnimation(0, "wave", true));
    const int flag = d->slots()[1].attachmentIndex("flag"), fist = d->slots()[1].attachmentIndex("fist");
    struct Case { float time; float armRotation, rootX; int handAttachment; float handAlpha; Vector2 hand; };
    const Case cases[] = {
        {0.0f, 0, 0, flag, 1, {30, 0}},
        {0.5f, 45, 0, flag, 0.75f, {10 + 20 * 0.70710678f, 20 * 0.70710678f}}, // stepped: x stays 0 until 1 s
        {1.0f, 90, 5, flag, 0.5f, {15, 20}},
        {1.5f, 45, 5, fist, 0.25f, {15 + 20 * 0.70710678f, 20 * 0.70710678f}},
    };
    float now = 0;
    for (const Case& c : cases) {
        // Update takes elapsed seconds, not an absolute time, so the loop passes the difference
        // from the previous case.
        st.Update(c.time - now);
        now = c.time;
        // Update moves the track's clock and Apply writes the pose into the skeleton; bones read
        // before Apply would still show the previous case.
        st.Apply(sk);
        EXPECT_NEAR(sk.bones()[1].rotation, c.armRotation, 1e-4f) << c.time;
        EXPECT_NEAR(sk.bones()[0].x, c.rootX, 1e-4f) << c.time;
        EXPECT_EQ(sk.slots()[1].attachment, c.handAttachment) << c.time;
        EXPECT_NEAR(sk.slots()[1].color.a, c.handAlpha, 1e-4f) << c.time;
        const Vector2 hand = sk.BoneToSkeleton(2, {0, 0});
        EXPECT_NEAR(hand.x, c.hand.x, 1e-3f) << c.time;
        EXPECT_NEAR(hand.y, c.hand.y, 1e-3f) << c.time;
    }
}

// Plays a looping and a one-shot track side by side. After 2.5 s the 2 s loop has wrapped once and
// stands at 0.5 s, while the 0.5 s one-shot is held at its end.
TEST(Skeleton, LoopingWrapsOneShotHoldsAndCompletesOnce) {
    auto d = load(document());
    AnimationState st(d);
    std::vector<std::string> completed;
    st.onComplete = [&](int track, const std::string& name) { completed.push_back(std::to_string(track) + name); };
    st.SetAnimation(0, "wave", true);
    st.SetAnimation(1, "jump", false);
    st.Update(2.5f);
    EXPECT_NEAR(st.GetCurrent(0)->time, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(st.GetCurrent(1)->time, 0.5f);
    EXPECT_TRUE(st.GetCurrent(1)->complete);
    // One more second takes wave to 1.5 s without a second wrap, and jump has already ended, so
    // neither may report again.
    st.Update(1.f);
    EXPECT_EQ(completed, (std::vector<std::string>{"0wave", "1jump"}));
    Skeleton sk(d);
    st.Apply(sk);
    // The one-shot track holds its last pose on top of track 0.
    EXPECT_FLOAT_EQ(sk.bones()[0].y, 10);
    EXPECT_FLOAT_EQ(sk.bones()[0].scaleX, 2);
    // An unknown name returns false and must leave the running animation in place.
    EXPECT_FALSE(st.SetAnimation(0, "dance", true));
    EXPECT_EQ(st.GetCurrent(0)->animation->name, "wave"); // unchanged
    st.ClearTrack(1);
    EXPECT_EQ(st.GetCurrent(1), nullptr);
}

// Sets up a 1280 by 720 target, a camera and a skeleton at the origin. Half the view height is 360
// units, so a skeleton point (x, y) lands at pixel (640 + x, 360 + y), which the pixel checks
// below rely on.
class SkeletonRenderTest : public UITest {
protected:
    void SetUp() override {
        // Overriding SetUp replaces the base version, so it has to be called by hand.
        UITest::SetUp();
        SceneRenderer::instance().Attach(makeRef<RenderTarget>(1280, 720));
        auto camObj = Quarl::Create("Cam");
        camObj->transform()->setPosition({0, 0, -10});
        auto* cam = camObj->AddComponent<Camera>();
        cam->setOrthographicSize(360); // one pixel per unit, origin at the screen centre
        cam->backgroundColor = Color{0, 0, 0, 1};
        data = load(document());
        auto q = Quarl::Create("Toy");
        anim = q->AddComponent<SkeletonAnimation>();
        anim->setSkeletonDataAsset(data);
    }
    Ref<SkeletonData> data;
    SkeletonAnimation* anim = nullptr;
};

TEST_F(SkeletonRenderTest, PlaysOnTheFixedClockAndDrawsItsSlots) {
    anim->animationName = "wave";
    anim->loop = false;
    frames(1);
    // The 40x40 red body around the root, the 16x16 green flag at the hand (30, 0).
    EXPECT_EQ(pixelAt(640, 360), (Color32{255, 0, 0, 255}));
    // The body ends 20 units from the centre and the flag spans 22 to 38, so the offsets 19, 34
    // and 45 hit the body, the flag and the background.
    EXPECT_EQ(pixelAt(640 + 19, 360), (Color32{255, 0, 0, 255}));
    EXPECT_GE(pixelAt(640 + 34, 360).g, 250); // the flag fades out over 2 s
    EXPECT_EQ(pixelAt(640 + 45, 360), (Color32{0, 0, 0, 255}));
    // With the frame already run this makes 50 steps of 0.02 s.
    frames(49); // 1 s: the arm points up, the hand at (15, 20)
    EXPECT_NEAR(anim->state()->GetCurrent(0)->time, 1.f, 1e-3f);
    EXPECT_EQ(pixelAt(640 + 34, 360), (Color32{0, 0, 0, 255}));
    // Row 380 is just above the body's top edge, so the flag blends with the black background: 255
    // * 0.5 is about 128.
    EXPECT_NEAR(pixelAt(650, 380).g, 128, 2); // green at half alpha
    EXPECT_EQ(SceneRenderer::instance().lastStats().renderers, 1);
}

TEST_F(SkeletonRenderTest, OverrideMapAndPropertyBlockDrawTheOutline) {
    frames(1);
    EXPECT_EQ(anim->sharedMaterial(), anim->atlasMaterial());
    auto outline = makeRef<Material>(std::string("Sinew/Outline/Skeleton"));
    // Brings over the atlas texture, which the new material needs to draw the same red texels.
    outline->CopyPropertiesFromMaterial(*anim->atlasMaterial());
    // The override is keyed by the original material: where the skeleton would use that one it
    // takes the replacement, and sharedMaterial reports the replacement too.
    anim->SetMaterialOverride(anim->atlasMaterial(), outline);
    EXPECT_EQ(anim->sharedMaterial(), outline.get());
    PropertyBlock block;
    block.SetColor("_OutlineColor", Color{0, 0, 1, 1});
    block.SetFloat("_OutlineWidth", 6);
    block.SetFloat("_ThresholdEnd", 0.25f);
    anim->SetPropertyBlock(block);
    frames(1);
    // The region is opaque to its edge: the outline falls inside neighbouring transparent texels
    // only, so an opaque region shows no ring; the override still draws its texels.
    EXPECT_EQ(pixelAt(640, 360), (Color32{255, 0, 0, 255}));
    // Passing null removes the entry, and the atlas material is used again.
    anim->SetMaterialOverride(anim->atlasMaterial(), nullptr);
    EXPECT_EQ(anim->sharedMaterial(), anim->atlasMaterial());
}

// The skeleton's material tests stencil values that the mask writes, so both must be drawn by the
// same camera and the mask must come first. Sorting order decides this: at 1 the right half of the
// body shows, at -1 the mask has written nothing yet.
TEST_F(SkeletonRenderTest, CanvasMaskOfTheSameCameraCutsAStencilTestingSkeleton) {
    Camera* cam = Camera::allCameras().front();
    auto canvasObj = Quarl::CreateUI("Canvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->setRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->setWorldCamera(cam);
    canvas->setPlaneDistance(5);
    // The mask covers screen x 640..679: the right half of the 40x40 body.
    auto* mask = add<Mask>(canvasObj->transform(), {20, 0}, {40, 100});
    mask->setShowMaskGraphic(false);
    auto masked = makeRef<Material>(std::string("Sinew/Skeleton"));
    masked->CopyPropertiesFromMaterial(*anim->atlasMaterial());
    masked->SetFloat("_StencilComp", 3);
    masked->SetFloat("_StencilRef", 1);
    masked->SetFloat("_StencilOp", 0);
    anim->SetMaterialOverride(anim->atlasMaterial(), masked);
    anim->setSortingOrder(1); // after the canvas
    frames(1);
    EXPECT_EQ(pixelAt(650, 360), (Color32{255, 0, 0, 255}));
    // Pixel 630 lies inside the body, which spans 620 to 659, but left of the mask, so black here
    // means cut and not empty space.
    EXPECT_EQ(pixelAt(630, 360), (Color32{0, 0, 0, 255}));
    anim->setSortingOrder(-1); // before the mask writes: nothing passes
    frames(1);
    EXPECT_EQ(pixelAt(650, 360), (Color32{0, 0, 0, 255}));
}

TEST_F(SkeletonRenderTest, ScriptsPlayAnimationsAndSwitchTheMaskGraphic) {
    lua::State vm;
    lua::OpenEngineBindings(vm);
    vm.setPath("skeleton", anim);
    Mask* mask = Quarl::CreateUI("Mask")->AddComponent<Mask>();
    vm.setPath("mask", mask);
    // The expected "wave||true" shows that the track's name was read before clearing and that a
    // cleared track gives scripts an empty string. A nil there would raise an error, since Lua
    // cannot join nil with "..".
    auto result = vm.run(R"(
        assert(skeleton:SetAnimation(1, "wave", true))
        assert(not skeleton:SetAnimation(0, "dance", false))
        skeleton.timeScale = 2
        local playing = skeleton:GetCurrent(1)
        skeleton:ClearTrack(1)
        mask.showMaskGraphic = false
        return playing .. "|" .. skeleton:GetCurrent(1) .. "|" .. tostring(skeleton.atlasMaterial ~= nil)
    )", "=test");
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result.front().string(), "wave||true");
    EXPECT_EQ(anim->timeScale, 2.f);
    EXPECT_FALSE(mask->showMaskGraphic());
}

} // namespace
