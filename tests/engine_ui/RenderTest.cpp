/*
 * Draws small scenes into a 1280 by 720 target and checks single pixels for position, colour,
 * clipping and order. Each test builds its objects, runs frames() to render them, and reads the
 * picture with pixelAt; a change to the scene shows up after another frames() call. The scenes go
 * from plain images and textures through masks, canvas sorting and cameras to sprites and
 * particles, and the last test writes the picture to a file and reads it back. Statistics of the
 * last frame show what was submitted even where no pixel changed.
 */
#include "../support/UIFixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/graphics/Png.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/LayerMask.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/ParticleSystemRenderer.h"
#include "engine/render/scene/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"

using namespace kelp;

namespace {

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

// UI positions from the centre of a 1280x720 overlay canvas.
Vector2 fromCentre(float x, float y) { return {x - 640, y - 360}; }

} // namespace

class RenderTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        SceneRenderer::instance().Attach(makeRef<RenderTarget>(1280, 720));
    }
    // The position goes through fromCentre even with a parent, so (x, y) is a screen position only
    // while the parent is centred on the screen, as the nested canvas below is.
    Image* box(Canvas* c, float x, float y, Vector2 size, Color color, Transform* parent = nullptr) {
        auto* img = add<Image>(parent ? parent : c->transform(), fromCentre(x, y), size);
        img->setColor(color);
        return img;
    }
};

TEST_F(RenderTest, ImageWithoutTextureDrawsItsColourInItsRectangle) {
    Canvas* c = overlayCanvas();
    box(c, 300, 200, {100, 50}, Color{1, 0, 0, 1});
    box(c, 600, 200, {0, 50}, Color{0, 1, 0, 1}); // degenerate: nothing
    frames();
    EXPECT_EQ(pixelAt(300, 200), kRed);
    // The box covers x 250..349 and y 175..224: the near edges are drawn and the far ones, 350 and
    // 225, are not.
    EXPECT_EQ(pixelAt(251, 176), kRed);
    EXPECT_EQ(pixelAt(349, 224), kRed);
    EXPECT_EQ(pixelAt(350, 200), kBlack);
    EXPECT_EQ(pixelAt(300, 225), kBlack);
    EXPECT_EQ(pixelAt(600, 200), kBlack);
    EXPECT_EQ(SceneRenderer::instance().lastStats().graphics, 2); // both submitted
}

TEST_F(RenderTest, AlphaBlendsOverWhatIsBelow) {
    Canvas* c = overlayCanvas();
    box(c, 100, 100, {20, 20}, Color{1, 1, 1, 0.5f});
    frames();
    Color32 p = pixelAt(100, 100);
    // White at half alpha over black is 255 * 0.5, about 128.
    EXPECT_NEAR(p.r, 128, 1);
    EXPECT_EQ(p.r, p.g);
}

TEST_F(RenderTest, RawImageSamplesItsTextureAndUvRect) {
    Canvas* c = overlayCanvas();
    auto tex = makeRef<Texture>(2, 1, std::vector<Color32>{kGreen, kBlue});
    // Point sampling keeps the two texels pure. The image spans x 150..249 and they meet at x =
    // 200, so 160 is green and 240 is blue.
    tex->filterMode = FilterMode::Point;
    auto* raw = add<RawImage>(c->transform(), fromCentre(200, 200), {100, 100});
    raw->setTexture(tex);
    frames();
    EXPECT_EQ(pixelAt(160, 200), kGreen);
    EXPECT_EQ(pixelAt(240, 200), kBlue);
    // The right half of the texture now fills the whole image, so the left side turns blue as
    // well.
    raw->setUvRect({0.5f, 0, 0.5f, 1});
    frames();
    EXPECT_EQ(pixelAt(160, 200), kBlue);
    raw->SetNativeSize();
    // The native size counts the texels inside the uv rectangle: 2 * 0.5 = 1 wide and 1 high. The
    // size has to be set back to 100 before the next probe.
    EXPECT_EQ(raw->rectTransform()->rect().size(), (Vector2{1, 1}));

    tex->filterMode = FilterMode::Bilinear;
    raw->setUvRect({0, 0, 1, 1});
    raw->rectTransform()->setSizeDelta({100, 100});
    frames();
    Color32 mid = pixelAt(200, 200); // between the two texel centres
    EXPECT_NEAR(mid.g, 128, 8);
    EXPECT_NEAR(mid.b, 128, 8);
}

TEST_F(RenderTest, RectMaskClipsDescendants) {
    Canvas* c = overlayCanvas();
    // The panel is fully transparent, so the pixels show the child or the background. It spans
    // 375..424 on both axes, while the child below spans 300..499.
    auto* panel = box(c, 400, 400, {50, 50}, Color{0, 0, 0, 0});
    panel->quarl()->AddComponent<RectMask>();
    auto* inner = add<Image>(panel->transform(), {}, {200, 200});
    inner->setColor(Color{0, 1, 0, 1});
    frames();
    EXPECT_EQ(pixelAt(400, 400), kGreen);
    EXPECT_EQ(pixelAt(376, 424), kGreen);
    EXPECT_EQ(pixelAt(430, 400), kBlack);
    EXPECT_EQ(pixelAt(400, 370), kBlack);
    // Hit tests follow the mask too.
    EXPECT_TRUE(inner->Raycast({400, 400}, nullptr));
    EXPECT_FALSE(inner->Raycast({450, 400}, nullptr));
    // An image that is not maskable ignores the mask above it, so the same spot at x = 450 is now
    // drawn.
    inner->setMaskable(false);
    frames();
    EXPECT_EQ(pixelAt(450, 400), kGreen);
}

TEST_F(RenderTest, CanvasesDrawBySortingOrderAndNestedOverride) {
    Canvas* a = overlayCanvas("A");
    Canvas* b = overlayCanvas("B");
    box(a, 100, 100, {40, 40}, Color{1, 0, 0, 1});
    box(b, 100, 100, {40, 40}, Color{0, 1, 0, 1});
    // The sorting order decides and not the order of creation: A was made first but draws last, on
    // top.
    a->setSortingOrder(10);
    b->setSortingOrder(5);
    frames();
    EXPECT_EQ(pixelAt(100, 100), kRed);
    b->setSortingOrder(11);
    frames();
    EXPECT_EQ(pixelAt(100, 100), kGreen);

    // A nested canvas below its parent's order draws under the parent's later graphics.
    Canvas* nested = overlayCanvas("Nested", b->transform());
    box(nested, 100, 100, {40, 40}, Color{0, 0, 1, 1}, nested->transform());
    frames();
    EXPECT_EQ(pixelAt(100, 100), kBlue); // inline, last in hierarchy
    nested->setOverrideSorting(true);
    // Order 0 is now the nested canvas's own, below B's 11, so B's green box covers it. Before the
    // override it drew as part of B.
    nested->setSortingOrder(0);
    frames();
    EXPECT_EQ(pixelAt(100, 100), kGreen);
}

TEST_F(RenderTest, CamerasCullLayersAndClearTheirViewport) {
    auto camObj = Quarl::Create("Cam");
    camObj->transform()->setPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = Color{0, 0, 1, 1};
    cam->setRect({0, 0, 0.5f, 1});
    Canvas* c = overlayCanvas();
    c->setRenderMode(RenderMode::ScreenSpaceCamera);
    c->setWorldCamera(cam);
    frames();
    // The canvas fills the camera's half of the screen: its centre is at x = 320.
    auto* img = add<Image>(c->transform(), {}, {40, 40});
    img->setColor(Color{1, 0, 0, 1});
    frames();
    EXPECT_EQ(pixelAt(320, 360), kRed);
    EXPECT_EQ(pixelAt(100, 100), kBlue);
    // This pixel is outside the camera's half, so the camera's blue clear must not reach it.
    EXPECT_EQ(pixelAt(900, 100), kBlack);
    img->quarl()->setLayer(8);
    // Everything except layer 8 is drawn, so the image disappears and the camera's background
    // shows.
    cam->cullingMask = ~(1u << 8);
    frames();
    EXPECT_EQ(pixelAt(320, 360), kBlue);
    img->quarl()->setLayer(LayerMask::kHidden);
    // Even a mask with every layer set does not bring back an image on the hidden layer.
    cam->cullingMask = LayerMask::kEverything;
    frames();
    EXPECT_EQ(pixelAt(320, 360), kBlue);
}

TEST_F(RenderTest, SpriteAndParticleRenderersSortWithCanvases) {
    auto camObj = Quarl::Create("Cam");
    camObj->transform()->setPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = Color{0, 0, 0, 1};
    auto tex = makeRef<Texture>(4, 4);
    tex->fill(kRed);
    auto spriteObj = Quarl::Create("Sprite");
    auto* sr = spriteObj->AddComponent<SpriteRenderer>();
    // At 4 pixels per unit the 4 by 4 sprite is 1 by 1 unit. That is 72 pixels on screen, x
    // 604..675, so 640 + 35 is still inside.
    sr->setSprite(makeRef<Sprite>(tex, Rect{0, 0, 4, 4}, Vector2{0.5f, 0.5f}, 4.f));
    EXPECT_EQ(sr->size(), (Vector2{1, 1}));
    frames();
    // 72 pixels per unit (half height 5 over 360 pixels): a 72-pixel square at the centre.
    EXPECT_EQ(pixelAt(640, 360), kRed);
    EXPECT_EQ(pixelAt(640 + 35, 360), kRed);
    EXPECT_EQ(pixelAt(640 + 40, 360), kBlack);

    auto fxObj = Quarl::Create("Fx");
    auto* ps = fxObj->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->startColor = Color{0, 1, 0, 1};
    ps->startSize = 0.5f;
    // Without speed the particle stays at the centre, over the sprite, where the pixel is probed.
    // At size 0.5 it is 36 pixels wide.
    ps->startSpeed = 0;
    frames();
    ps->Emit(1);
    ASSERT_NE(ps->renderer(), nullptr);
    ps->renderer()->setSortingOrder(1);
    frames();
    EXPECT_EQ(pixelAt(640, 360), kGreen);
    ps->renderer()->setSortingOrder(-1);
    frames();
    EXPECT_EQ(pixelAt(640, 360), kRed);
    // Both renderers count as drawn, although the particle is now hidden behind the sprite.
    EXPECT_EQ(SceneRenderer::instance().lastStats().renderers, 2);
}

// Huge particles by the thousand are cut to the fill budget with one warning; the frame still
// draws what fits.
TEST_F(RenderTest, ParticleFillIsCappedWithOneWarning) {
    auto camObj = Quarl::Create("Cam");
    camObj->transform()->setPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->backgroundColor = Color{0, 0, 0, 1};
    auto fxObj = Quarl::Create("Fx");
    auto* ps = fxObj->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->maxParticles = 5000;
    ps->startColor = Color{0, 1, 0, 1};
    // The view is 10 units high, so each particle covers the whole screen. Drawing all 5000 would
    // fill 5000 * 921600 pixels, over 4 billion.
    ps->startSize = 1000;
    ps->startSpeed = 0;
    frames();
    ps->Emit(5000);
    int warnings = 0;
    int id = Log::AddThreadedCallback([&](const std::string& m, const std::string&, LogType t) {
        // Matching part of the text keeps unrelated warnings out of the count.
        if (t == LogType::Warning && m.find("fill more than") != std::string::npos) ++warnings;
    });
    // Two frames go over the budget, so a warning for each frame would be counted twice.
    frames(2);
    // The callback refers to the local counter and must be removed before that goes out of scope.
    Log::RemoveThreadedCallback(id);
    EXPECT_EQ(pixelAt(640, 360), kGreen);
    // Fewer than 100 triangles cannot hold 5000 particles, so most were dropped before drawing.
    EXPECT_LT(SceneRenderer::instance().lastStats().triangles, 100);
    EXPECT_EQ(warnings, 1);
}

TEST_F(RenderTest, ScreenshotWritesThePicture) {
    Canvas* c = overlayCanvas();
    box(c, 10, 10, {20, 20}, Color{1, 0, 0, 1});
    frames();
    // The process id keeps test processes that run at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("kelp_ui_shot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "shot.png").string();
    std::string error;
    ASSERT_TRUE(SceneRenderer::instance().TakeScreenshot(path, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses stop the compiler from reading this line as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto tex = DecodePng(bytes);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 1280);
    EXPECT_EQ(tex->pixel(10, 10), kRed); // texture rows start at the bottom, like UI points
    // A missing folder is not created: the call fails and fills in the error text.
    EXPECT_FALSE(SceneRenderer::instance().TakeScreenshot((dir / "missing" / "x.png").string(), &error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}
