// TextRender: draws one TextEx (default font, wrapping) with its overlay into a PNG file, for
// `kelp text --png`.
#pragma once

#include <string>

namespace kelp::tools {

struct TextRenderOptions {
    bool rich = false;
    bool ex = true;
    int fontSize = 30;
    int imgSize = 16;
    int width = 600;     // of the text's rectangle, in pixels; the height fits the text
    std::string markImg; // MarkImg data asset file; its atlas path is relative to the file's folder
};

// Renders in the current world. False, with `error` set, when the table or the file fails.
bool RenderTextPng(const std::string& text, const TextRenderOptions& options, const std::string& path,
                   std::string& error);

} // namespace kelp::tools
