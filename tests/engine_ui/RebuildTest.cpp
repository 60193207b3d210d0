/*
 * Checks when graphics rebuild their meshes and what those meshes contain. Setters mark a graphic
 * dirty, the next frames rebuild the dirty ones, and counters show how many were built. Mesh
 * effects then change the vertices in place, and text adds its own reasons to rebuild: a lost font
 * or an atlas that has grown. Since building happens during a frame, each test runs frames()
 * between a change and its check.
 */
#include "../support/UIFixture.h"

#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/Text.h"

using namespace kelp;

namespace {

// Moves every vertex right by one unit.
class Shift : public MeshEffect {
    KELP_OBJECT(Shift, MeshEffect)
public:
    void ModifyMesh(VertexBuffer& vh) override {
        // Edits the vertices in place and leaves their number and colours alone, so it can be
        // combined with another effect.
        for (auto& v : vh.vertices()) v.position.x += 1;
    }
};

} // namespace

TEST_F(UITest, OnlyDirtyOrResizedGraphicsBuildMeshes) {
    Canvas* root = overlayCanvas();
    auto* a = add<Image>(root->transform(), {}, {100, 50});
    auto* b = add<Image>(root->transform(), {0, 100}, {20, 20});
    frames();
    EXPECT_EQ(CanvasUpdateRegistry::lastRebuildCount(), 2);
    // This counter keeps adding up, so it is compared with an earlier value; lastRebuildCount
    // describes only the latest update.
    const uint64_t before = Graphic::populateCount();
    frames(3);
    EXPECT_EQ(Graphic::populateCount(), before); // static frames build nothing

    a->setColor(Color{1, 0, 0, 1});
    frames();
    EXPECT_EQ(CanvasUpdateRegistry::lastRebuildCount(), 1);
    a->setColor(Color{1, 0, 0, 1}); // same value: nothing to do
    frames();
    EXPECT_EQ(CanvasUpdateRegistry::lastRebuildCount(), 0);

    // Vertices are stored relative to the graphic, so moving it leaves the mesh valid.
    b->rectTransform()->setAnchoredPosition({5, 5}); // moved, same rectangle
    frames();
    EXPECT_EQ(CanvasUpdateRegistry::lastRebuildCount(), 0);
    b->rectTransform()->setSizeDelta({30, 20});
    frames();
    EXPECT_EQ(CanvasUpdateRegistry::lastRebuildCount(), 1);
    // Vertex 1 is the top-right corner, half of 30 by 20. The anchored position of (5, 5) does not
    // appear in it.
    EXPECT_EQ(b->mesh().vertices()[1].position, (Vector3{15, 10, 0}));
}

TEST_F(UITest, MeshEffectsRunInComponentOrder) {
    Canvas* root = overlayCanvas();
    auto* img = add<Image>(root->transform(), {}, {10, 10});
    auto* grad = img->quarl()->AddComponent<Gradient>();
    grad->setColor1(Color{1, 0, 0, 1});
    grad->setColor2(Color{0, 0, 1, 1});
    img->quarl()->AddComponent<Shift>();
    frames();
    // This refers to the mesh's own list, so the reads after the next frames() see the rebuilt
    // vertices. They run top left, top right, bottom right, bottom left.
    const auto& v = img->mesh().vertices();
    ASSERT_EQ(v.size(), 4u);
    // The left edge of a 10 wide image is at -5, and the shift adds 1.
    EXPECT_EQ(v[0].position.x, -4);                      // shifted
    EXPECT_EQ(v[0].color, (Color32{255, 0, 0, 255}));    // top: colour 1
    EXPECT_EQ(v[3].color, (Color32{0, 0, 255, 255}));    // bottom: colour 2

    grad->setDirection(Gradient::Direction::Horizontal);
    frames();
    EXPECT_EQ(v[0].color, (Color32{255, 0, 0, 255}));    // left: colour 1
    EXPECT_EQ(v[1].color, (Color32{0, 0, 255, 255}));    // right: colour 2

    grad->setEnabled(false);
    frames();
    // Disabling the effect rebuilds the mesh too, and the image's plain white returns.
    EXPECT_EQ(img->mesh().vertices()[1].color, (Color32{255, 255, 255, 255}));
}

TEST_F(UITest, TextBuildsFourVerticesPerCharacterInLocalUnits) {
    Canvas* root = overlayCanvas();
    root->setScaleFactor(2);
    auto* t = add<Text>(root->transform(), {}, {300, 60});
    t->setFont(Font::Default());
    t->setFontSize(20);
    t->setText("Hi <color=red>you</color>");
    frames();
    const auto& verts = t->mesh().vertices();
    // The tags produce no quads but the space does, so the text has six and y is quad 3.
    ASSERT_EQ(verts.size(), 4u * 6); // H i space y o u
    EXPECT_EQ(verts[4 * 3].color, (Color32{255, 0, 0, 255}));
    // Quads stay inside the rectangle in local units although the canvas draws at 2x.
    for (const auto& v : verts) {
        // The rectangle is 300 wide around its centre, with half a unit of slack. At 2x it is 600
        // pixels wide, so positions left in pixels could reach 300 on either side.
        EXPECT_GE(v.position.x, -150.5f);
        EXPECT_LE(v.position.x, 150.5f);
    }
    EXPECT_EQ(t->mainTexture(), Font::Default()->texture());
    const uint64_t before = Graphic::populateCount();
    frames();
    EXPECT_EQ(Graphic::populateCount(), before);
}

TEST_F(UITest, TextUsesTheDefaultFontAndWarnsOnceWhenItsFontIsGone) {
    Canvas* root = overlayCanvas();
    auto* plain = add<Text>(root->transform(), {}, {300, 60});
    int warnings = 0;
    int id = Log::AddThreadedCallback([&](const std::string& m, const std::string&, LogType type) {
        // Both the type and the wording are tested, so other messages do not disturb the count.
        if (type == LogType::Warning && m.find("default font") != std::string::npos) ++warnings;
    });
    plain->setText("abc");
    frames();
    // Having no font set is a normal case and uses the default one silently; only a font that was
    // set and then destroyed is reported.
    EXPECT_EQ(warnings, 0);
    EXPECT_EQ(plain->mesh().currentVertCount(), 12);

    Ref<Font> font = Font::FromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (!font) GTEST_SKIP() << "DejaVu Sans not installed";
    auto* lost = add<Text>(root->transform(), {}, {300, 60});
    lost->setFont(font);
    lost->setText("abc");
    frames();
    font->destroyObject();
    // Two text changes after the loss each force a rebuild with the default font, but the warning
    // is counted only once.
    lost->setText("abcd");
    frames();
    lost->setText("abcde");
    frames();
    Log::RemoveThreadedCallback(id);
    EXPECT_EQ(warnings, 1);
    // Five characters at four vertices each show that the text is still drawn.
    EXPECT_EQ(lost->mesh().currentVertCount(), 20);
}

TEST_F(UITest, TextDrawsAgainWhenTheAtlasIsRebuilt) {
    // A font of its own, so the atlas starts small whatever ran before.
    Ref<Font> font = Font::FromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (!font) GTEST_SKIP() << "DejaVu Sans not installed";
    Canvas* root = overlayCanvas();
    auto* first = add<Text>(root->transform(), {}, {600, 100}, "First");
    first->setFont(font);
    first->setText("a");
    frames();
    // The first text is not touched again, so a later version can come only from the atlas change.
    const uint64_t version = first->meshVersion();
    // Enough large glyphs to make the atlas grow.
    auto* second = add<Text>(root->transform(), {}, {1200, 700}, "Second");
    second->setFont(font);
    second->setFontSize(90);
    // The 62 different glyphs at size 90 need far more room than the single small letter before
    // them.
    second->setText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    frames();
    // Growing the atlas changes where its glyphs lie in texture coordinates, so a mesh built
    // earlier must be built again.
    EXPECT_GT(first->meshVersion(), version);
    // The rebuild must be finished within these frames and not left waiting for a later one.
    EXPECT_FALSE(first->verticesDirty());
}
