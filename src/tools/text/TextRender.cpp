#include "tools/text/TextRender.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/graphics/Png.h"
#include "engine/render/scene/Screen.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/world/Engine.h"
#include "engine/world/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "widgets/MarkImg.h"
#include "widgets/TextEx.h"

namespace kelp::tools {
namespace {

constexpr int kMargin = 10;

bool readFile(const std::filesystem::path& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

Ref<MarkImg> loadMarkImg(const std::string& file, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readFile(file, bytes)) {
        error = "cannot read the MarkImg file " + file;
        return {};
    }
    const nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    return MarkImg::FromData(std::filesystem::path(file).stem().string(), doc, [&](std::string_view path) {
        std::vector<uint8_t> image;
        return readFile(folder / std::string(path), image) ? DecodePng(image) : Ref<Texture>();
    }, error);
}

} // namespace

bool RenderTextPng(const std::string& text, const TextRenderOptions& o, const std::string& path, std::string& error) {
    Ref<MarkImg> table;
    if (!o.markImg.empty() && !(table = loadMarkImg(o.markImg, error))) return false;

    Ref<Quarl> canvasObject = Quarl::CreateUI("Canvas");
    canvasObject->AddComponent<Canvas>();
    Ref<Quarl> holder = Quarl::CreateUI("Text", canvasObject->transform());
    auto* t = holder->AddComponent<Framework::TextEx>();
    t->setFontSize(o.fontSize);
    t->setImgSize(o.imgSize);
    t->setSupportRichText(o.rich);
    t->setUseEx(o.ex);
    t->setMarkImg(table);
    t->setText(text);
    t->rectTransform()->setSizeDelta({static_cast<float>(o.width), 10});
    const int height = static_cast<int>(std::ceil(t->preferredHeight()));
    t->rectTransform()->setSizeDelta({static_cast<float>(o.width), static_cast<float>(height)});
    Screen::SetResolution(o.width + 2 * kMargin, height + 2 * kMargin);

    // The mesh is built, the overlay made in the late update, and drawn on the next frame.
    auto& world = static_cast<Engine&>(World::current());
    for (int i = 0; i < 3; ++i) world.Frame();
    return SceneRenderer::instance().TakeScreenshot(path, &error);
}

} // namespace kelp::tools
