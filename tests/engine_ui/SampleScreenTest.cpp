// A sample screen: a panel image, rich text in colours, a button-looking sliced image with its
// label and a CJK line, rendered to PNG. With KELP_UPDATE_DOCS_IMAGES=1 the picture is also
// written to docs/images/sample-screen.png.
#include "UIFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/text/Font.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace kelp;

namespace {

// A 16x16 rounded button sprite with a 6-pixel border.
Ref<Sprite> buttonSprite() {
    auto tex = makeRef<Texture>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool corner = (x < 2 || x > 13) && (y < 2 || y > 13);
            const bool edge = x == 0 || y == 0 || x == 15 || y == 15;
            tex->setPixel(x, y, corner ? Color32{0, 0, 0, 0} : edge ? Color32{20, 60, 20, 255} : Color32{80, 190, 90, 255});
        }
    return makeRef<Sprite>(tex, Rect{0, 0, 16, 16}, Vector2{0.5f, 0.5f}, 100.f, Vector4{6, 6, 6, 6});
}

Text* label(UITest& t, Transform* parent, Vector2 pos, Vector2 size, const std::string& s, int fontSize,
            TextAnchor anchor = TextAnchor::MiddleCenter) {
    auto q = Quarl::CreateUI("Label", parent);
    q->rectTransform()->setSizeDelta(size);
    q->rectTransform()->setAnchoredPosition(pos);
    auto* text = q->AddComponent<Text>();
    text->setFont(Font::Default());
    text->setFontSize(fontSize);
    text->setAlignment(anchor);
    text->setText(s);
    return text;
}

} // namespace

TEST_F(UITest, SampleScreenRendersToPng) {
    SceneRenderer::instance().Attach(makeRef<RenderTarget>(1280, 720));
    SceneRenderer::instance().clearColor = {30, 34, 48, 255};
    Canvas* canvas = overlayCanvas();
    auto* scaler = canvas->quarl()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};

    // Panel with a gradient, centred, 900x560 (x 190..1090, y 80..640 on screen).
    auto* panel = add<Image>(canvas->transform(), {}, {900, 560}, "Panel");
    auto* grad = panel->quarl()->AddComponent<Gradient>();
    grad->setColor1(Color{0.95f, 0.93f, 0.85f, 1});
    grad->setColor2(Color{0.75f, 0.72f, 0.62f, 1});

    label(*this, panel->transform(), {0, 220}, {860, 70},
          "<b>Kelp</b> sample: <color=#d03030>red</color>, <color=#2060e0>blue</color> and <color=green>green</color>", 40)
        ->setColor(Color{0.2f, 0.2f, 0.25f, 1});
    auto* body = label(*this, panel->transform(), {0, 80}, {820, 160},
                       "Rich text wraps inside its rectangle, keeps <i>styles</i> and <size=30>sizes</size>, "
                       "and draws through the glyph atlas of the font.", 26, TextAnchor::UpperLeft);
    body->setColor(Color{0.15f, 0.15f, 0.2f, 1});
    auto* cjk = label(*this, panel->transform(), {0, -40}, {820, 60}, "中文测试：你好，世界！", 34);
    cjk->setColor(Color{0.4f, 0.1f, 0.5f, 1});

    auto* button = add<Image>(panel->transform(), {0, -180}, {320, 90}, "Button");
    button->setSprite(buttonSprite());
    button->setImageType(Image::Type::Sliced);
    label(*this, button->transform(), {}, {300, 80}, "Press me", 36)->setColor(Color{1, 1, 1, 1});

    frames(2);

    auto dir = std::filesystem::temp_directory_path() / ("kelp_sample_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(SceneRenderer::instance().TakeScreenshot((dir / "sample-screen.png").string(), &error)) << error;
    EXPECT_GT(std::filesystem::file_size(dir / "sample-screen.png"), 1000u);
    std::filesystem::remove_all(dir);

    // Background outside the panel, panel gradient light at the top and darker at the bottom.
    EXPECT_EQ(pixelAt(50, 50), (Color32{30, 34, 48, 255}));
    const Color32 top = pixelAt(200, 630), bottom = pixelAt(200, 90);
    EXPECT_GT(top.r, bottom.r);
    EXPECT_NEAR(top.r, 240, 6);
    // Button body: the sprite's inner green (button centre at screen (640, 180), label above it).
    EXPECT_EQ(pixelAt(500, 180), (Color32{80, 190, 90, 255}));
    // The CJK line drew glyphs: some pixel of its row is clearly darker than the panel.
    int inked = 0;
    for (int x = 450; x < 830; ++x)
        if (pixelAt(x, 320).r < 160) ++inked;
    EXPECT_GT(inked, 20);
    // The red word of the title has red ink.
    int red = 0;
    for (int x = 190; x < 1090; ++x)
        for (int y = 560; y < 620; ++y) {
            Color32 p = pixelAt(x, y);
            if (p.r > 150 && p.g < 100 && p.b < 100) ++red;
        }
    EXPECT_GT(red, 20);

    if (const char* update = std::getenv("KELP_UPDATE_DOCS_IMAGES"); update && std::string(update) == "1") {
        const std::string path = std::string(KELP_SOURCE_DIR) + "/docs/images/sample-screen.png";
        EXPECT_TRUE(SceneRenderer::instance().target()->writePng(path, &error)) << error;
    }
}
