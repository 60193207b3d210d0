// AssetDecoder: turns the bytes of one archive entry into its engine object, by asset kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/asset/AssetKind.h"
#include "engine/asset/Template.h"
#include "engine/graphics/Texture.h"

namespace kelp {

// A decoded asset: its object and, for images, its sprite.
struct DecodedAsset {
    Ref<Object> main;
    Ref<Object> sprite;
    // The sprite when `type` asks for one and there is one, else the main object; none when
    // the chosen object is not of `type`.
    Ref<Object> pick(const TypeInfo* type) const;
};

class AssetDecoder {
public:
    // Makes the object of a JSON asset of a kind a module above the archives owns (skeletons).
    using JsonDecoder = Ref<Object> (*)(const std::string& name, const nlohmann::json& doc,
                                        const Template::Resolve& resolve, std::string* error);
    // Installs the decoder of `kind` in the running world; its owning module does at set-up.
    static void SetJsonDecoder(AssetKind kind, JsonDecoder decoder);
    // Installs the decoder of data assets (".asset") whose "type" is `typeName`; data assets of
    // other types stay DataAsset documents.
    static void SetDataDecoder(const std::string& typeName, JsonDecoder decoder);

    // Decode plus, for images, MakeSprite with the settings bytes when there are some. Empty
    // (main none), with `error` set, when either step fails.
    static DecodedAsset DecodeEntry(const std::string& fullName, std::vector<uint8_t> bytes,
                                    const std::vector<uint8_t>* spriteSettings, const Template::Resolve& resolve,
                                    std::string* error);

    // The object of entry `fullName` ("assets/res/x.mat"), named after its file without the
    // extension. `resolve` finds assets that materials and templates reference by path. None,
    // with `error` set, when the bytes do not decode.
    static Ref<Object> Decode(const std::string& fullName, std::vector<uint8_t> bytes, const Template::Resolve& resolve,
                              std::string* error);

    // The sprite of an image: the whole texture with pivot (0.5, 0.5) at 100 pixels per unit,
    // or what the settings document (the "x.png.json" next to it) gives: "rect" [x, y, w, h],
    // "pivot" [x, y], "pixelsPerUnit", "border" [left, bottom, right, top], "filterMode"
    // ("point", "bilinear"), "wrapMode" ("clamp", "repeat"). None, with `error`, on bad settings.
    static Ref<Sprite> MakeSprite(const Ref<Texture>& texture, const std::vector<uint8_t>* settings, std::string* error);
};

} // namespace kelp
