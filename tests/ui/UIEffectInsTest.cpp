// UIEffectIns: gray and mask on UI graphics share one effect material, particle renderers get one
// private copy, skeletons swap materials through the override map; pixels show the gray.
#include "EffectFixture.h"

#include <stdexcept>

#include "engine/render/scene/ParticleSystemRenderer.h"
#include "ui/UIEffectIns.h"

using Framework::UIEffectIns;
using kelp::Color32;
using kelp::Material;

TEST_F(EffectFixture, GrayGivesTheEffectMaterialOnceAndShowsGray) {
    kelp::Image* img = image(200, 200, {50, 50}, kelp::Color{1, 0.5f, 0, 1});
    UIEffectIns::SetGrayEffect(img, true, 0.5f);
    // The pointer is kept to prove identity: neither a second gray call nor turning gray off may
    // replace the material.
    Material* first = img->material().get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "UI/UIEffect");
    UIEffectIns::SetGrayEffect(img, true, 1);
    EXPECT_EQ(img->material().get(), first); // the second call only sets the power
    EXPECT_TRUE(first->IsKeywordEnabled("TONE_GRAY"));
    EXPECT_FLOAT_EQ(first->GetFloat("_TonePower"), 1);
    frames();
    // At power 1 no colour is left, so the three channels are equal. The green of 0.5 counts as
    // 128, as the check after gray is turned off shows.
    EXPECT_EQ(pixelAt(200, 200), (Color32{152, 152, 152, 255})); // luma of (255, 128, 0)
    UIEffectIns::SetGrayEffect(img, false, 1);
    frames();
    // The keyword alone decides whether gray shows, so the material can stay on the image for the
    // next call.
    EXPECT_EQ(img->material().get(), first); // kept after gray is off
    EXPECT_EQ(pixelAt(200, 200), (Color32{255, 128, 0, 255}));
}

TEST_F(EffectFixture, GrayOffOnANormalMaterialOnlyTurnsTheKeywordOff) {
    kelp::Image* plain = image(100, 100, {10, 10}, kelp::Color::white());
    // Turning gray off must not create an effect material just to clear a keyword on it.
    UIEffectIns::SetGrayEffect(plain, false, 1); // no material: nothing
    EXPECT_EQ(plain->material(), nullptr);
    auto own = kelp::makeRef<Material>(std::string("Custom"));
    own->EnableKeyword("TONE_GRAY");
    // The 0.3 is there to be left alone: the call below passes a power of 1, which must not be
    // written when gray goes off.
    own->SetFloat("_TonePower", 0.3f);
    plain->setMaterial(own);
    UIEffectIns::SetGrayEffect(plain, false, 1);
    EXPECT_EQ(plain->material(), own);
    EXPECT_FALSE(own->IsKeywordEnabled("TONE_GRAY"));
    EXPECT_FLOAT_EQ(own->GetFloat("_TonePower"), 0.3f);
    // SetGray leaves a graphic without the effect material alone when turning gray off.
    own->EnableKeyword("TONE_GRAY");
    // SetGrayEffect above cleared the keyword on this same material. SetGray checks for the effect
    // material first, so here the keyword stays on.
    UIEffectIns::SetGray(plain, false, 1);
    EXPECT_TRUE(own->IsKeywordEnabled("TONE_GRAY"));
}

TEST_F(EffectFixture, MaskAndGrayShareOneMaterialAndResetsTakeOffTheirPart) {
    kelp::Image* img = image(100, 100, {10, 10}, kelp::Color::white());
    UIEffectIns::ResetUIMask(img); // without the effect material: nothing
    UIEffectIns::ResetUIMaterial(img);
    EXPECT_EQ(img->material(), nullptr);
    // The first two numbers end up in _StencilComp and _StencilRef, as the checks below show.
    UIEffectIns::SetMaskEffect(img, 3, 1, 0);
    Material* m = img->material().get();
    UIEffectIns::SetGrayEffect(img, true, 1);
    EXPECT_EQ(img->material().get(), m);
    EXPECT_FLOAT_EQ(m->GetFloat("_StencilComp"), 3);
    EXPECT_FLOAT_EQ(m->GetFloat("_StencilRef"), 1);
    // Only the mask's part goes back, to comparison 8 and reference 0; gray is a keyword on the
    // same material and must survive.
    UIEffectIns::ResetUIMask(img);
    EXPECT_FLOAT_EQ(m->GetFloat("_StencilComp"), 8);
    EXPECT_FLOAT_EQ(m->GetFloat("_StencilRef"), 0);
    EXPECT_TRUE(m->IsKeywordEnabled("TONE_GRAY"));
    UIEffectIns::SetMaskEffect(img, 3, 2, 0);
    // ResetUIMaterial clears gray and mask together but leaves the material on the image, so a
    // pointer to it stays good for later calls.
    UIEffectIns::ResetUIMaterial(img);
    EXPECT_FALSE(m->IsKeywordEnabled("TONE_GRAY"));
    EXPECT_FLOAT_EQ(m->GetFloat("_StencilRef"), 0);
    EXPECT_EQ(img->material().get(), m);
}

TEST_F(EffectFixture, GrayInChildrenReachesInactiveGraphics) {
    auto root = rect("Root", canvas->transform(), {0, 0}, {100, 100});
    kelp::Image* a = image(0, 0, {10, 10}, kelp::Color::white(), root->transform());
    kelp::Image* b = image(0, 0, {10, 10}, kelp::Color::white(), a->transform());
    // The graphic is switched off before the call and sits two levels below the root, so a search
    // limited to active objects or to direct children would miss it.
    b->quarl()->SetActive(false);
    UIEffectIns::SetGrayInChildren(root.get(), true, 0.7f);
    for (kelp::Image* g : {a, b}) {
        // This is an assertion because the next line dereferences the material.
        ASSERT_TRUE(UIEffectIns::HasEffectMaterial(g));
        EXPECT_TRUE(g->material()->IsKeywordEnabled("TONE_GRAY"));
    }
    UIEffectIns::SetGrayInChildren(root.get(), false, 0.7f);
    EXPECT_FALSE(b->material()->IsKeywordEnabled("TONE_GRAY"));
}

TEST_F(EffectFixture, MissingShaderIsLoggedAndTheGraphicKeepsItsDefault) {
    // The list's first shader is the effect shader; once it is destroyed, the lookup by name finds
    // nothing.
    shaders[0]->destroyObject();
    ASSERT_EQ(kelp::Shader::Find("UI/UIEffect"), nullptr);
    kelp::Image* img = image(100, 100, {10, 10}, kelp::Color::white());
    // A missing shader does not throw: the call logs the name and leaves the image without a
    // material, in contrast to the null arguments in the next test.
    UIEffectIns::SetGrayEffect(img, true, 1);
    EXPECT_EQ(img->material(), nullptr);
    EXPECT_TRUE(logged("Not find shader:UI/UIEffect"));
}

TEST_F(EffectFixture, NoneGraphicsAndRenderersAreErrors) {
    EXPECT_THROW(UIEffectIns::SetGrayEffect(nullptr, true, 1), std::invalid_argument);
    EXPECT_THROW(UIEffectIns::SetMaskEffect(nullptr, 3, 1, 0), std::invalid_argument);
    EXPECT_THROW(UIEffectIns::SetParticleMask(nullptr, 3, 1, 0), std::invalid_argument);
    EXPECT_THROW(UIEffectIns::ResetParticleMaterial(nullptr), std::invalid_argument);
    // Null is treated differently by kind: graphics and particle renderers throw, skeleton calls
    // do nothing. A skeleton that exists but has no data throws all the same.
    EXPECT_NO_THROW(UIEffectIns::SetSinewGray(nullptr, true, 1)); // skeleton effects: nothing
    EXPECT_NO_THROW(UIEffectIns::SetSinewOutline(nullptr, true, kelp::Color::white(), 1));
    auto bare = kelp::Quarl::Create("Bare")->AddComponent<kelp::SkeletonAnimation>();
    EXPECT_THROW(UIEffectIns::SetSinewGray(bare, true, 1), std::invalid_argument); // no data
}

TEST_F(EffectFixture, ParticleMaskedTwiceGetsOnePrivateCopy) {
    auto* r = kelp::Quarl::Create("Fx")->AddComponent<kelp::ParticleSystemRenderer>();
    auto shared = kelp::makeRef<Material>(kelp::Ref<kelp::Shader>(shaders[0]));
    shared->setName("Spark");
    r->setSharedMaterial(shared);
    // The material is still the shared one, which other renderers may use too, so the reset must
    // not write to it.
    UIEffectIns::ResetParticleMaterial(r); // not a copy yet: untouched
    EXPECT_EQ(r->sharedMaterial(), shared.get());
    // The first mask call clones the material, which adds "(Clone)" to its name, and writes the
    // stencil values to the clone only.
    UIEffectIns::SetParticleMask(r, 3, 1, 0);
    Material* copy = r->sharedMaterial();
    EXPECT_NE(copy, shared.get());
    EXPECT_EQ(copy->name(), "Spark(Clone)");
    // The second call must reuse the clone and change just the reference from 1 to 2. The shared
    // material still has 0.
    UIEffectIns::SetParticleMask(r, 3, 2, 0);
    EXPECT_EQ(r->sharedMaterial(), copy);
    EXPECT_FLOAT_EQ(copy->GetFloat("_StencilRef"), 2);
    EXPECT_FLOAT_EQ(shared->GetFloat("_StencilRef"), 0);
    UIEffectIns::ResetParticleMaterial(r);
    EXPECT_FLOAT_EQ(copy->GetFloat("_StencilComp"), 8);
}

TEST_F(EffectFixture, SkeletonGrayMaskAndOutlineSwapMaterialsThroughTheOverrideMap) {
    kelp::SkeletonAnimation* sk = skeleton();
    // The atlas material is the key of the override map; the effect is looked up through it and
    // drawn in its place.
    Material* atlas = sk->atlasMaterial();
    UIEffectIns::ResetSinewMask(sk); // no effect material yet: nothing
    EXPECT_EQ(sk->materialOverride(atlas), nullptr);
    UIEffectIns::SetSinewGray(sk, true, 1);
    Material* effect = UIEffectIns::SinewEffectMaterial(sk);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(sk->materialOverride(atlas), effect);
    EXPECT_EQ(effect->mainTexture(), atlas->mainTexture()); // the atlas's properties
    EXPECT_TRUE(effect->IsKeywordEnabled("TONE_GRAY"));
    frames();
    const Color32 gray = pixelAt(640, 360);
    EXPECT_EQ(gray.r, gray.g);
    EXPECT_EQ(gray.g, gray.b);
    // Equal channels alone would also fit a black background, so the pixel must be brighter than
    // that.
    EXPECT_GT(gray.r, 0);

    // Mask and gray meet on one effect material here as they do on graphics, so the gray set above
    // is kept.
    UIEffectIns::SetSinewMask(sk, 3, 1, 0);
    EXPECT_EQ(UIEffectIns::SinewEffectMaterial(sk), effect); // made once
    EXPECT_FLOAT_EQ(effect->GetFloat("_StencilComp"), 3);

    // The outline takes the override's place; turning it off maps a fresh plain material; the
    // effect material returns at the next gray call.
    UIEffectIns::SetSinewOutline(sk, true, kelp::Color{1, 0, 0, 1}, 6);
    Material* outline = sk->materialOverride(atlas);
    EXPECT_EQ(outline->shaderName(), "Sinew/Outline/Skeleton");
    // Width and threshold travel in the skeleton's property block, not in the outline material.
    // The 0.25 is no argument of the call; the call sets it by itself.
    EXPECT_FLOAT_EQ(sk->propertyBlock().GetFloat("_OutlineWidth"), 6);
    EXPECT_FLOAT_EQ(sk->propertyBlock().GetFloat("_ThresholdEnd"), 0.25f);
    UIEffectIns::SetSinewOutline(sk, false, kelp::Color{1, 0, 0, 1}, 6);
    Material* plain = sk->materialOverride(atlas);
    EXPECT_EQ(plain->shaderName(), "Sinew/Skeleton");
    EXPECT_NE(plain, effect);
    EXPECT_FALSE(plain->IsKeywordEnabled("TONE_GRAY"));
    // Even a call that turns gray off maps the effect material again, in place of the plain one.
    UIEffectIns::SetSinewGray(sk, false, 1);
    EXPECT_EQ(sk->materialOverride(atlas), effect);
    EXPECT_FALSE(effect->IsKeywordEnabled("TONE_GRAY"));

    UIEffectIns::SetSinewGray(sk, true, 1);
    UIEffectIns::ResetSinewMaterial(sk);
    EXPECT_FALSE(effect->IsKeywordEnabled("TONE_GRAY"));
    // The comparison of 3 set before the outline was still on the effect material; this reset
    // clears it along with gray.
    EXPECT_FLOAT_EQ(effect->GetFloat("_StencilComp"), 8);
}
