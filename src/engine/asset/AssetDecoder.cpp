/*
 * Builds engine objects from the bytes of archive entries, choosing the route by the kind the
 * entry's name gives. DecodeEntry runs Decode for the main object and, for an image, MakeSprite
 * for the sprite that goes with it. JSON kinds pass through parseJson first, and the document then
 * goes to the class or installed decoder that makes the object. Installed decoders are state of
 * the current world, so they must be set in that world before the entries that need them are
 * decoded.
 */
#include "engine/asset/AssetDecoder.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/asset/DataAsset.h"
#include "engine/asset/TextAsset.h"
#include "engine/core/JsonText.h"
#include "engine/core/World.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Png.h"
#include "engine/graphics/Shader.h"
#include "engine/text/Font.h"

namespace kelp {
namespace {

using json = nlohmann::json;

// ParseJsonText marks a failure by returning a discarded value, so that is what is tested here.
// `error` may be null, hence the local `why`. Callers use `out` only after true.
bool parseJson(const std::vector<uint8_t>& bytes, json& out, std::string* error) {
    std::string why;
    out = ParseJsonText(bytes, why);
    if (out.is_discarded()) {
        if (error) *error = "not valid JSON: " + why;
        return false;
    }
    return true;
}

// A missing member counts as success and leaves `out` as it was, so the caller's initial values
// are the defaults. All elements are checked before the first is written: with n = 4, [0, 0, "8",
// 8] stops at index 2 and `out` keeps its old numbers.
bool readFloats(const json& doc, const char* member, float* out, size_t n, std::string* error) {
    auto v = doc.find(member);
    if (v == doc.end()) return true;
    bool ok = v->is_array() && v->size() == n;
    for (size_t i = 0; ok && i < n; ++i) ok = (*v)[i].is_number();
    if (!ok) {
        if (error) *error = std::string("\"") + member + "\" must be an array of " + std::to_string(n) + " numbers";
        return false;
    }
    for (size_t i = 0; i < n; ++i) out[i] = (*v)[i].get<float>();
    return true;
}

AssetDecoder::JsonDecoder installedDataDecoder(const std::string& typeName);

Ref<Object> decodeData(const std::string& name, const std::vector<uint8_t>& bytes, const Template::Resolve& resolve,
                       std::string* error) {
    json doc;
    if (!parseJson(bytes, doc, error)) return nullptr;
    // doc.end() stands both for a document that is no object and for an object without "type", so
    // the next test turns away both.
    auto type = doc.is_object() ? doc.find("type") : doc.end();
    if (type == doc.end() || !type->is_string() || type->get<std::string>().empty()) {
        if (error) *error = "a data asset needs a \"type\" member";
        return nullptr;
    }
    // Copied out because `type` points into `doc`, which is moved into the DataAsset below.
    std::string typeName = type->get<std::string>();
    if (const AssetDecoder::JsonDecoder decode = installedDataDecoder(typeName)) return decode(name, doc, resolve, error);
    return makeRef<DataAsset>(name, std::move(typeName), std::move(doc));
}

// The decoders upper modules installed, by kind.
struct JsonDecoders {
    std::map<AssetKind, AssetDecoder::JsonDecoder> byKind;
    std::map<std::string, AssetDecoder::JsonDecoder, std::less<>> byDataType;
};

AssetDecoder::JsonDecoder installedDecoder(AssetKind kind) {
    // peek gives null while the world holds no JsonDecoders, which reads the same as no decoder
    // for this kind.
    const auto* decoders = World::current().peek<JsonDecoders>();
    if (!decoders) return nullptr;
    const auto it = decoders->byKind.find(kind);
    return it == decoders->byKind.end() ? nullptr : it->second;
}

AssetDecoder::JsonDecoder installedDataDecoder(const std::string& typeName) {
    const auto* decoders = World::current().peek<JsonDecoders>();
    if (!decoders) return nullptr;
    const auto it = decoders->byDataType.find(typeName);
    return it == decoders->byDataType.end() ? nullptr : it->second;
}

} // namespace

// A second call for the same kind replaces the first. Decode consults this map for Skeleton alone;
// the routes of the other kinds are fixed in its switch.
void AssetDecoder::SetJsonDecoder(AssetKind kind, JsonDecoder decoder) {
    World::current().get<JsonDecoders>().byKind[kind] = decoder;
}

// Setting a null decoder puts the type back to plain DataAsset documents, because decodeData
// treats null like a type that was never installed.
void AssetDecoder::SetDataDecoder(const std::string& typeName, JsonDecoder decoder) {
    World::current().get<JsonDecoders>().byDataType[typeName] = decoder;
}

Ref<Object> AssetDecoder::Decode(const std::string& fullName, std::vector<uint8_t> bytes,
                                 const Template::Resolve& resolve, std::string* error) {
    std::string name = AssetObjectName(fullName);
    json doc;
    switch (KindOfAsset(fullName)) {
    case AssetKind::Text:
        return makeRef<TextAsset>(name, std::move(bytes));
    case AssetKind::Image: {
        Ref<Texture> t = DecodePng(bytes, error);
        if (t) t->setName(name);
        return t;
    }
    case AssetKind::Template:
        if (!parseJson(bytes, doc, error)) return nullptr;
        return Template::FromJson(name, std::move(doc), resolve, error);
    case AssetKind::Material:
        if (!parseJson(bytes, doc, error)) return nullptr;
        // Material asks for its textures through this wrapper, which passes Texture as the
        // expected type. An empty `resolve` yields no texture rather than being called.
        return Material::FromJson(name, doc, [&](const std::string& path) {
            return resolve ? as<Texture>(resolve(path, &Texture::staticType())) : Ref<Texture>();
        }, error);
    case AssetKind::Shader:
        if (!parseJson(bytes, doc, error)) return nullptr;
        return Shader::FromJson(doc, error);
    case AssetKind::Font:
        return Font::FromBytes(name, std::move(bytes), error);
    case AssetKind::Data:
        return decodeData(name, bytes, resolve, error);
    case AssetKind::Skeleton: {
        const JsonDecoder decode = installedDecoder(AssetKind::Skeleton);
        // Leaves the switch for the shared error at the end, so a skeleton without an installed
        // decoder is reported like an unsupported kind, before its bytes are parsed.
        if (!decode) break;
        if (!parseJson(bytes, doc, error)) return nullptr;
        return decode(name, doc, resolve, error);
    }
    case AssetKind::Scene:
    case AssetKind::Unknown:
        break;
    }
    if (error) *error = "not an asset kind the engine loads";
    return nullptr;
}

DecodedAsset AssetDecoder::DecodeEntry(const std::string& fullName, std::vector<uint8_t> bytes,
                                       const std::vector<uint8_t>* spriteSettings, const Template::Resolve& resolve,
                                       std::string* error) {
    DecodedAsset d;
    d.main = Decode(fullName, std::move(bytes), resolve, error);
    if (d.main && KindOfAsset(fullName) == AssetKind::Image) {
        d.sprite = MakeSprite(as<Texture>(d.main), spriteSettings, error);
        // An image loads with its sprite or not at all: bad settings drop the decoded texture too,
        // so callers need to test only `main`.
        if (!d.sprite) d.main.reset();
    }
    return d;
}

// For an image, Sprite picks the sprite, while Texture or a null `type` picks the texture. A base
// class of Sprite also picks the texture, since the base is not itself a Sprite. Asking an image
// for a Font chooses the texture, which then fails the last check and gives none.
Ref<Object> DecodedAsset::pick(const TypeInfo* type) const {
    if (!main) return nullptr;
    Ref<Object> o = type && sprite && type->isA(Sprite::staticType()) ? sprite : main;
    return type && !o->type().isA(*type) ? nullptr : o;
}

Ref<Sprite> AssetDecoder::MakeSprite(const Ref<Texture>& texture, const std::vector<uint8_t>* settings,
                                     std::string* error) {
    if (!texture) return nullptr;
    // These values describe the whole image and stand wherever the settings leave a member out.
    float rect[4] = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    float pivot[2] = {0.5f, 0.5f}, border[4] = {0, 0, 0, 0}, ppu = 100.f;
    if (settings) {
        json doc;
        if (!parseJson(*settings, doc, error)) return nullptr;
        if (!doc.is_object()) {
            if (error) *error = "sprite settings must be a JSON object";
            return nullptr;
        }
        // Stops at the first malformed member, so `error` names that one.
        if (!readFloats(doc, "rect", rect, 4, error) || !readFloats(doc, "pivot", pivot, 2, error) ||
            !readFloats(doc, "border", border, 4, error))
            return nullptr;
        if (auto p = doc.find("pixelsPerUnit"); p != doc.end()) {
            if (!p->is_number() || p->get<float>() <= 0) {
                if (error) *error = "\"pixelsPerUnit\" must be a positive number";
                return nullptr;
            }
            ppu = p->get<float>();
        }
        // Edges may touch the image border. For a 64 by 32 image, [32, 0, 32, 32] ends at 64 and
        // passes, while [40, 0, 32, 32] would end at 72 and is refused.
        if (rect[0] < 0 || rect[1] < 0 || rect[2] < 0 || rect[3] < 0 || rect[0] + rect[2] > texture->width() ||
            rect[1] + rect[3] > texture->height()) {
            if (error) *error = "\"rect\" lies outside the image";
            return nullptr;
        }
        // The modes are set on the texture itself, so they affect whoever draws with it, not just
        // this sprite. This comes after every check, so refused settings leave the texture
        // untouched. A string other than "point" means bilinear; a missing or non-string member
        // keeps the texture's present mode.
        if (auto f = doc.find("filterMode"); f != doc.end() && f->is_string())
            texture->filterMode = *f == "point" ? FilterMode::Point : FilterMode::Bilinear;
        if (auto w = doc.find("wrapMode"); w != doc.end() && w->is_string())
            texture->wrapMode = *w == "repeat" ? WrapMode::Repeat : WrapMode::Clamp;
    }
    Ref<Sprite> s = makeRef<Sprite>(texture, Rect{rect[0], rect[1], rect[2], rect[3]}, Vector2{pivot[0], pivot[1]}, ppu,
                                    Vector4{border[0], border[1], border[2], border[3]});
    s->setName(texture->name());
    return s;
}

} // namespace kelp
