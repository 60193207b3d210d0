// A sample screen: a panel image, rich text in colours, a button-looking sliced image with its
// label, a CJK line and a scroll view of list items clipped by its viewport, rendered to PNG.
// With KELP_UPDATE_DOCS_IMAGES=1 the picture is also written to docs/images/sample-screen.png.
#include "../support/UIFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/text/Font.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/controls/ScrollView.h"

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

// Colours of the scroll view's frame and of its list rows.
constexpr Color32 kFrame{52, 58, 74, 255};
constexpr Color32 kRowColors[] = {{70, 110, 170, 255}, {60, 140, 120, 255}, {150, 100, 60, 255}, {130, 80, 150, 255},
                                  {170, 80, 90, 255},  {90, 130, 60, 255},  {60, 120, 160, 255}, {140, 120, 50, 255}};
constexpr float kRowHeight = 60, kRowSpacing = 8;

// A 400x440 framed scroll view at `pos` of `parent`: a viewport inset 8 pixels and clipped by a
// RectMask, holding a column of eight labelled rows (536 high, 112 more than the viewport).
ScrollView* itemList(UITest& t, Transform* parent, Vector2 pos) {
    auto frame = Quarl::CreateUI("ScrollView", parent);
    frame->rectTransform()->setSizeDelta({400, 440});
    frame->rectTransform()->setAnchoredPosition(pos);
    frame->AddComponent<Image>()->setColor(kFrame.toColor());

    auto viewport = Quarl::CreateUI("Viewport", frame->transform());
    auto* vp = viewport->rectTransform();
    vp->setAnchorMin({0, 0});
    vp->setAnchorMax({1, 1});
    vp->setOffsetMin({8, 8});
    vp->setOffsetMax({-8, -8});
    viewport->AddComponent<RectMask>();

    auto content = Quarl::CreateUI("Content", viewport->transform());
    auto* c = content->rectTransform();
    c->setAnchorMin({0, 1});
    c->setAnchorMax({1, 1});
    c->setPivot({0.5f, 1});
    c->setSizeDelta({0, 8 * kRowHeight + 7 * kRowSpacing});
    c->setAnchoredPosition({});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->spacing = kRowSpacing;
    column->childControlHeight = column->childForceExpandHeight = false;

    const char* names[] = {"Lantern", "Rope", "Compass", "Map", "Kettle", "Tent", "Flint", "Blanket"};
    for (int i = 0; i < 8; ++i) {
        auto rowObj = Quarl::CreateUI("Row", content->transform());
        rowObj->rectTransform()->setSizeDelta({0, kRowHeight});
        auto* row = rowObj->AddComponent<Image>();
        row->setColor(kRowColors[i].toColor());
        auto* text = label(t, row->transform(), {}, {}, std::to_string(i + 1) + ". " + names[i], 26, TextAnchor::MiddleLeft);
        text->rectTransform()->setAnchorMin({0, 0});
        text->rectTransform()->setAnchorMax({1, 1});
        text->rectTransform()->setOffsetMin({16, 0});
        text->rectTransform()->setOffsetMax({-16, 0});
        text->setColor(Color{1, 1, 1, 1});
    }

    auto* scroll = frame->AddComponent<ScrollView>();
    scroll->setViewport(vp);
    scroll->setContent(c);
    scroll->setHorizontal(false);
    return scroll;
}

} // namespace

TEST_F(UITest, SampleScreenRendersToPng) {
    SceneRenderer::instance().Attach(makeRef<RenderTarget>(1280, 720));
    SceneRenderer::instance().clearColor = {30, 34, 48, 255};
    Canvas* canvas = overlayCanvas();
    auto* scaler = canvas->quarl()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};

    // Panel with a gradient, centred, 1120x600 (x 80..1200, y 60..660 on screen): the title across
    // the top, text and button in the left column (centre x 410), the scroll view on the right.
    auto* panel = add<Image>(canvas->transform(), {}, {1120, 600}, "Panel");
    auto* grad = panel->quarl()->AddComponent<Gradient>();
    grad->setColor1(Color{0.95f, 0.93f, 0.85f, 1});
    grad->setColor2(Color{0.75f, 0.72f, 0.62f, 1});

    label(*this, panel->transform(), {0, 235}, {1080, 70},
          "<b>Kelp</b> sample: <color=#d03030>red</color>, <color=#2060e0>blue</color> and <color=green>green</color>", 40)
        ->setColor(Color{0.2f, 0.2f, 0.25f, 1});
    auto* body = label(*this, panel->transform(), {-230, 95}, {600, 170},
                       "Rich text wraps inside its rectangle, keeps <i>styles</i> and <size=30>sizes</size>, "
                       "and draws through the glyph atlas of the font.", 26, TextAnchor::UpperLeft);
    body->setColor(Color{0.15f, 0.15f, 0.2f, 1});
    auto* cjk = label(*this, panel->transform(), {-230, -40}, {600, 60}, "中文测试：你好，世界！", 34);
    cjk->setColor(Color{0.4f, 0.1f, 0.5f, 1});

    auto* button = add<Image>(panel->transform(), {-230, -190}, {320, 90}, "Button");
    button->setSprite(buttonSprite());
    button->setImageType(Image::Type::Sliced);
    label(*this, button->transform(), {}, {300, 80}, "Press me", 36)->setColor(Color{1, 1, 1, 1});

    // Scroll view at screen x 760..1160, y 95..535; its viewport y 103..527. Scrolled 28 pixels
    // down (0.75 of the 112 hidden), row i spans y 555-68i down to 495-68i: row 0 is cut by the
    // viewport's top, row 6 by its bottom, row 7 (y 79..19) is out of view.
    ScrollView* list = itemList(*this, panel->transform(), {320, -45});
    frames(1);
    list->setVerticalNormalizedPosition(0.75f);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0.75f, 1e-3f);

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
    // Button body: the sprite's inner green (button centre at screen (410, 170), label above it).
    EXPECT_EQ(pixelAt(540, 180), (Color32{80, 190, 90, 255}));
    // The CJK line drew glyphs: some pixel of its row is clearly darker than the panel.
    int inked = 0;
    for (int x = 230; x < 600; ++x)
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
    // The list: visible rows in their colours, the cut rows only inside the viewport, the row
    // scrolled out of view not drawn at all (x 1140 is right of every label).
    EXPECT_EQ(pixelAt(1140, 389), kRowColors[2]);
    EXPECT_EQ(pixelAt(1140, 520), kRowColors[0]);
    EXPECT_EQ(pixelAt(1140, 531), kFrame);
    EXPECT_NE(pixelAt(1140, 545), kRowColors[0]);
    EXPECT_EQ(pixelAt(1140, 110), kRowColors[6]);
    EXPECT_EQ(pixelAt(1140, 99), kFrame);
    EXPECT_NE(pixelAt(1140, 70), kRowColors[7]);
    EXPECT_EQ(pixelAt(1140, 40), (Color32{30, 34, 48, 255}));

    if (const char* update = std::getenv("KELP_UPDATE_DOCS_IMAGES"); update && std::string(update) == "1") {
        const std::string path = std::string(KELP_SOURCE_DIR) + "/docs/images/sample-screen.png";
        EXPECT_TRUE(SceneRenderer::instance().target()->writePng(path, &error)) << error;
    }
}
