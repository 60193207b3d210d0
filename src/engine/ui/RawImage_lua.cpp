// Script binding of RawImage (Engine.RawImage).
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/RawImage.h"

namespace kelp::lua {

void BindRawImage(State& state) {
    // The uvRect accessors are lambdas because scripts see a table where the engine has a Rect.
    // The setter gives rectFrom the current rectangle too, and its result goes through setUvRect,
    // so an equal rectangle dirties nothing.
    Class<RawImage>(state, "Engine.RawImage", "A graphic showing a texture or a part of it.")
        .property<&RawImage::texture, &RawImage::setTexture>("texture", "The texture shown, or nil.")
        .property<[](RawImage& i) { return rectTable(i.uvRect()); },
                  [](RawImage& i, const RectTable& t) { i.setUvRect(rectFrom(t, i.uvRect())); }>(
            "uvRect", "Texture coordinates shown: {x, y, width, height}; {0, 0, 1, 1} is all.")
        .method<&RawImage::SetNativeSize>("SetNativeSize", "Resizes the rectangle to the shown part of the texture.");
}

} // namespace kelp::lua
