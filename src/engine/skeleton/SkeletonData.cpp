/*
 * Turns a parsed JSON document into a SkeletonData and answers lookups and timeline samples on it.
 * FromJson reads atlas, bones, slots and animations in that order, because each part resolves
 * names against the earlier ones and stores them as indices. The small readers at the top check
 * one value each and throw BadSkeleton, which FromJson alone catches and turns into an error text.
 * Bones and slots keep the document's order, while regions, attachments and animations come from
 * JSON objects, which nlohmann::json iterates sorted by key.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace kelp {
namespace {

using json = nlohmann::json;

// A problem in the document, with where it is.
struct BadSkeleton {
    std::string message;
};

// Leaves through an exception, so the readers need no error return. BadSkeleton must not escape
// FromJson, which holds the handler.
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw BadSkeleton{where + ": " + what}; }

// An explicit null counts as absent, so callers apply their default to both. The pointer refers
// into the document and lasts only as long as it does.
const json* member(const json& o, const char* name) {
    auto it = o.find(name);
    return it == o.end() || it->is_null() ? nullptr : &*it;
}

// The fallback covers only an absent or null member; a value of the wrong type is an error and is
// never replaced by the default.
float number(const json& o, const char* name, float fallback, const std::string& where) {
    const json* v = member(o, name);
    if (!v) return fallback;
    if (!v->is_number() || !std::isfinite(v->get<double>())) fail(where, std::string("\"") + name + "\" must be a number");
    return v->get<float>();
}

// An optional member that is absent reads as an empty string, so callers treat "absent" and ""
// alike. A required one must be present, but may be empty.
std::string text(const json& o, const char* name, const std::string& where, bool required) {
    const json* v = member(o, name);
    if (!v) {
        if (required) fail(where, std::string("\"") + name + "\" is missing");
        return {};
    }
    if (!v->is_string()) fail(where, std::string("\"") + name + "\" must be a string");
    return v->get<std::string>();
}

const json& objectAt(const json& o, const char* name, const std::string& where) {
    // Static because the function returns a reference, and callers iterate over it after the call
    // has ended.
    static const json empty = json::object(); // immutable
    const json* v = member(o, name);
    if (!v) return empty;
    if (!v->is_object()) fail(where, std::string("\"") + name + "\" must be an object");
    return *v;
}

// Alpha stays 1 when only three components are given, and each component is clamped: [2, 0.5, -1]
// becomes (1, 0.5, 0, 1).
Color colorOf(const json& v, const std::string& where) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) fail(where, "a colour is [r, g, b] or [r, g, b, a] in 0..1");
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) fail(where, "a colour is [r, g, b] or [r, g, b, a] in 0..1");
        c[i] = std::clamp(v[i].get<float>(), 0.f, 1.f);
    }
    return {c[0], c[1], c[2], c[3]};
}

// The texture is resolved before the regions, since its size is needed to check them and to turn
// pixels into UVs.
SkeletonAtlas readAtlas(const json& a, const SkeletonData::Lookup& lookup, const std::string& where) {
    if (!a.is_object()) fail(where, "an atlas must be an object");
    SkeletonAtlas atlas;
    atlas.name = text(a, "name", where, false);
    const std::string texturePath = text(a, "texture", where, true);
    atlas.texture = lookup ? as<Texture>(lookup(texturePath, Texture::staticType())) : nullptr;
    if (!atlas.texture) fail(where, "texture \"" + texturePath + "\" not found");
    const std::string materialPath = text(a, "material", where, false);
    if (!materialPath.empty()) {
        // A material named by the document is used as it is; only the default one below is given
        // the atlas texture here.
        atlas.material = lookup ? as<Material>(lookup(materialPath, Material::staticType())) : nullptr;
        if (!atlas.material) fail(where, "material \"" + materialPath + "\" not found");
    } else {
        atlas.material = makeRef<Material>(std::string("Sinew/Skeleton"));
        atlas.material->setName(atlas.name.empty() ? "Sinew/Skeleton" : atlas.name);
        atlas.material->setMainTexture(atlas.texture);
    }
    const float w = static_cast<float>(atlas.texture->width()), h = static_cast<float>(atlas.texture->height());
    for (const auto& [name, r] : objectAt(a, "regions", where).items()) {
        const std::string at = where + " region \"" + name + "\"";
        bool ok = r.is_array() && r.size() == 4;
        // The loop stops at the first bad entry, and the size test before it keeps the indexing
        // within the array.
        for (size_t i = 0; ok && i < 4; ++i) ok = r[i].is_number();
        if (!ok) fail(at, "a region is [x, y, width, height] in pixels from the image's top-left");
        const float x = r[0].get<float>(), y = r[1].get<float>(), rw = r[2].get<float>(), rh = r[3].get<float>();
        // Touching the right or bottom edge is allowed, but an empty region isn't, so a region
        // always has a positive size.
        if (x < 0 || y < 0 || rw <= 0 || rh <= 0 || x + rw > w || y + rh > h) fail(at, "lies outside the image");
        // Flips y, because the document counts from the top and v from the bottom. In a 256x128
        // image, [64, 32, 32, 16] gives u 0.25 to 0.375 and v 0.625 to 0.75.
        atlas.regions.push_back({name, {x / w, 1 - (y + rh) / h, (x + rw) / w, 1 - y / h}});
    }
    return atlas;
}

// Keys of one timeline: [{"time", value members..., "curve": "linear" | "stepped"}].
void readKeys(const json& keys, Timeline& t, const std::string& where,
              const std::function<void(const json&, float*, const std::string&)>& values) {
    // Refusing an empty array lets Sample read a first key and FromJson call times.back() without
    // checks of their own.
    if (!keys.is_array() || keys.empty()) fail(where, "a timeline is a non-empty array of keys");
    float last = -1;
    for (const json& k : keys) {
        if (!k.is_object()) fail(where, "a key must be an object");
        const float time = number(k, "time", 0, where);
        // Equal times pass, which allows a sudden jump: of two keys at time 1, Sample takes the
        // later from time 1 on. Sample's binary search depends on this order.
        if (time < 0 || time < last) fail(where, "key times must be 0 or more and in order");
        last = time;
        const std::string curve = text(k, "curve", where, false);
        if (!curve.empty() && curve != "linear" && curve != "stepped")
            fail(where, "\"curve\" is \"linear\" or \"stepped\", not \"" + curve + "\"");
        float v[4] = {0, 0, 0, 0};
        // The callback fills the first t.width entries, so the caller must set kind and width
        // before calling readKeys, and width can't exceed 4.
        values(k, v, where);
        t.times.push_back(time);
        // Values are packed without gaps, so key k starts at k * width: with width 2, key 3 starts
        // at values[6].
        t.values.insert(t.values.end(), v, v + t.width);
        // Attachment values are indices, and blending them would pick an unrelated one: halfway
        // between 0 and 2 lies 1.
        t.stepped.push_back(curve == "stepped" || t.kind == Timeline::Kind::Attachment);
    }
}

} // namespace

// The pointer refers into the regions vector, and FromJson subtracts the vector's start from it to
// get an index. Adding regions later may invalidate it.
const SkeletonAtlas::Region* SkeletonAtlas::region(std::string_view n) const {
    for (const Region& r : regions)
        if (r.name == n) return &r;
    return nullptr;
}

// Returns -1 for an unknown name, the same value that means "no attachment" in a slot, so callers
// must tell the two apart themselves.
int SlotData::attachmentIndex(std::string_view n) const {
    for (size_t i = 0; i < attachments.size(); ++i)
        if (attachments[i].name == n) return static_cast<int>(i);
    return -1;
}

void Timeline::Sample(float time, float* out) const {
    // The last key at or before `time`.
    const auto it = std::upper_bound(times.begin(), times.end(), time);
    // upper_bound finds the first key after the time, so the wanted key is the one before it. With
    // times 0, 1, 2 and time 1.25 it finds index 2, and k is 1.
    size_t k = it == times.begin() ? 0 : static_cast<size_t>(it - times.begin()) - 1;
    const float* a = &values[k * width];
    // No blending before the first key, from the last key on, or on a stepped key; the last test
    // also keeps values[k + 1] in range.
    if (it == times.begin() || k + 1 >= times.size() || stepped[k]) {
        std::copy(a, a + width, out);
        return;
    }
    const float* b = &values[(k + 1) * width];
    const float span = times[k + 1] - times[k];
    const float f = span > 0 ? (time - times[k]) / span : 1.f;
    // Blends each component on its own: from 10 to 30 at f 0.25 gives 15. Angles aren't wrapped,
    // so a rotation from 350 to 10 passes through 180, not through 0.
    for (int i = 0; i < width; ++i) out[i] = a[i] + (b[i] - a[i]) * f;
}

// A linear search that FromJson also uses on the partly filled list, which is how it finds
// duplicates and restricts parents to earlier bones.
int SkeletonData::boneIndex(std::string_view n) const {
    for (size_t i = 0; i < m_bones.size(); ++i)
        if (m_bones[i].name == n) return static_cast<int>(i);
    return -1;
}

int SkeletonData::slotIndex(std::string_view n) const {
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].name == n) return static_cast<int>(i);
    return -1;
}

// The pointer refers into this object's own vector, so it must not outlive the SkeletonData.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view n) const {
    for (const SkeletonAnimationData& a : m_animations)
        if (a.name == n) return &a;
    return nullptr;
}

// Fills a fresh object and hands it out only when the whole document has passed. On failure the
// partial object is dropped, and error is written only then, if it isn't null.
Ref<SkeletonData> SkeletonData::FromJson(std::string name, const json& doc, const Lookup& lookup, std::string* error) {
    Ref<SkeletonData> d = makeRef<SkeletonData>();
    d->setName(std::move(name));
    try {
        if (!doc.is_object()) fail("skeleton", "the document must be a JSON object");
        const json* atlases = member(doc, "atlases");
        if (!atlases || !atlases->is_array() || atlases->size() != 1)
            fail("skeleton", "\"atlases\" must hold exactly one atlas");
        d->m_atlases.push_back(readAtlas((*atlases)[0], lookup, "atlas 0"));
        // This reference stays valid because nothing is added to m_atlases after it is taken.
        const SkeletonAtlas& atlas = d->m_atlases[0];

        const json* bones = member(doc, "bones");
        if (!bones || !bones->is_array() || bones->empty()) fail("skeleton", "\"bones\" must be a non-empty array");
        for (const json& b : *bones) {
            const std::string where = "bone " + std::to_string(d->m_bones.size());
            if (!b.is_object()) fail(where, "a bone must be an object");
            BoneData bone;
            bone.name = text(b, "name", where, true);
            // Timelines and slots refer to bones by name and boneIndex returns the first match, so
            // a second bone of that name could never be reached.
            if (d->boneIndex(bone.name) >= 0) fail(where, "bone \"" + bone.name + "\" appears twice");
            const std::string parent = text(b, "parent", where, false);
            // The bone itself isn't in the list yet, so it can't be its own parent. Every parent
            // index is therefore lower than its child's, which rules out cycles.
            if (!parent.empty() && (bone.parent = d->boneIndex(parent)) < 0)
                fail(where, "parent \"" + parent + "\" is not an earlier bone");
            // With the check above, this leaves exactly one root, and it is bone 0: the first bone
            // has no earlier bone to name, and each later one must name a parent.
            if (parent.empty() && !d->m_bones.empty()) fail(where, "only the first bone may lack a parent");
            bone.x = number(b, "x", 0, where), bone.y = number(b, "y", 0, where);
            bone.rotation = number(b, "rotation", 0, where);
            bone.scaleX = number(b, "scaleX", 1, where), bone.scaleY = number(b, "scaleY", 1, where);
            d->m_bones.push_back(std::move(bone));
        }

        const json* slots = member(doc, "slots");
        if (slots && !slots->is_array()) fail("skeleton", "\"slots\" must be an array");
        // Slots are optional, so a missing list is read as an empty array.
        for (const json& s : slots ? *slots : json::array()) {
            // Starts as the index, so that an error about a missing name can still say which slot
            // it is, then switches to the name.
            std::string where = "slot " + std::to_string(d->m_slots.size());
            if (!s.is_object()) fail(where, "a slot must be an object");
            SlotData slot;
            slot.name = text(s, "name", where, true);
            where = "slot \"" + slot.name + "\"";
            if (d->slotIndex(slot.name) >= 0) fail(where, "appears twice");
            const std::string bone = text(s, "bone", where, true);
            if ((slot.bone = d->boneIndex(bone)) < 0) fail(where, "bone \"" + bone + "\" not found");
            if (const json* c = member(s, "color")) slot.color = colorOf(*c, where);
            for (const auto& [an, a] : objectAt(s, "attachments", where).items()) {
                const std::string at = where + " attachment \"" + an + "\"";
                if (!a.is_object()) fail(at, "an attachment must be an object");
                AttachmentData att;
                att.name = an;
                const std::string region = text(a, "region", at, false);
                // An attachment without a region of its own uses the region that shares its name.
                const std::string regionName = region.empty() ? an : region;
                const SkeletonAtlas::Region* r = atlas.region(regionName);
                if (!r) fail(at, "region \"" + regionName + "\" not in the atlas");
                att.region = static_cast<int>(r - atlas.regions.data());
                att.x = number(a, "x", 0, at), att.y = number(a, "y", 0, at);
                att.rotation = number(a, "rotation", 0, at);
                const float tw = static_cast<float>(atlas.texture->width()), th = static_cast<float>(atlas.texture->height());
                // The default size is the region's size in pixels, recovered from its UVs: u 0.25
                // to 0.375 of a 256 pixel wide texture gives 32.
                att.width = number(a, "width", (r->uv.z - r->uv.x) * tw, at);
                att.height = number(a, "height", (r->uv.w - r->uv.y) * th, at);
                slot.attachments.push_back(std::move(att));
            }
            const std::string setup = text(s, "attachment", where, false);
            // Without a setup attachment the slot keeps -1 and starts out empty.
            if (!setup.empty() && (slot.attachment = slot.attachmentIndex(setup)) < 0)
                fail(where, "setup attachment \"" + setup + "\" not among its attachments");
            d->m_slots.push_back(std::move(slot));
        }

        for (const auto& [an, a] : objectAt(doc, "animations", "skeleton").items()) {
            const std::string where = "animation \"" + an + "\"";
            if (!a.is_object()) fail(where, "an animation must be an object");
            SkeletonAnimationData anim;
            anim.name = an;
            for (const auto& [bn, tls] : objectAt(a, "bones", where).items()) {
                const std::string bw = where + " bone \"" + bn + "\"";
                const int bone = d->boneIndex(bn);
                if (bone < 0) fail(bw, "no such bone");
                if (!tls.is_object()) fail(bw, "bone timelines must be an object");
                for (const auto& [kind, keys] : tls.items()) {
                    Timeline t;
                    t.target = bone;
                    const std::string tw = bw + " " + kind;
                    if (kind == "rotate") {
                        t.kind = Timeline::Kind::Rotate, t.width = 1;
                        readKeys(keys, t, tw, [](const json& k, float* v, const std::string& w) { v[0] = number(k, "angle", 0, w); });
                    } else if (kind == "translate" || kind == "scale") {
                        t.kind = kind == "scale" ? Timeline::Kind::Scale : Timeline::Kind::Translate, t.width = 2;
                        // A key may leave out an axis, which then gets the neutral value: 1 for
                        // scale, since 0 would collapse the bone, and 0 for translation.
                        const float base = kind == "scale" ? 1.f : 0.f;
                        readKeys(keys, t, tw, [base](const json& k, float* v, const std::string& w) {
                            v[0] = number(k, "x", base, w), v[1] = number(k, "y", base, w);
                        });
                    } else {
                        fail(tw, "a bone timeline is \"rotate\", \"translate\" or \"scale\"");
                    }
                    // Keys are in order, so back() is the latest time. Timelines ending at 1.5 and
                    // 2 give a duration of 2, and an animation without timelines keeps 0.
                    anim.duration = std::max(anim.duration, t.times.back());
                    anim.timelines.push_back(std::move(t));
                }
            }
            for (const auto& [sn, tls] : objectAt(a, "slots", where).items()) {
                const std::string sw = where + " slot \"" + sn + "\"";
                const int si = d->slotIndex(sn);
                if (si < 0) fail(sw, "no such slot");
                if (!tls.is_object()) fail(sw, "slot timelines must be an object");
                // All slots are loaded by now, so the reference, which the lambda below captures,
                // stays valid.
                const SlotData& slot = d->m_slots[si];
                for (const auto& [kind, keys] : tls.items()) {
                    Timeline t;
                    t.target = si;
                    const std::string tw = sw + " " + kind;
                    if (kind == "attachment") {
                        t.kind = Timeline::Kind::Attachment, t.width = 1;
                        readKeys(keys, t, tw, [&slot](const json& k, float* v, const std::string& w) {
                            const std::string n = text(k, "name", w, false);
                            // A key without a name stores -1, which clears the slot. Otherwise it
                            // stores the attachment's index as a float: with "closed" and "open",
                            // "open" is 1.
                            v[0] = n.empty() ? -1.f : static_cast<float>(slot.attachmentIndex(n));
                            if (!n.empty() && v[0] < 0) fail(w, "attachment \"" + n + "\" not in the slot");
                        });
                    } else if (kind == "color") {
                        t.kind = Timeline::Kind::Color, t.width = 4;
                        readKeys(keys, t, tw, [](const json& k, float* v, const std::string& w) {
                            const json* c = member(k, "color");
                            if (!c) fail(w, "a colour key needs \"color\"");
                            const Color col = colorOf(*c, w);
                            v[0] = col.r, v[1] = col.g, v[2] = col.b, v[3] = col.a;
                        });
                    } else {
                        fail(tw, "a slot timeline is \"attachment\" or \"color\"");
                    }
                    anim.duration = std::max(anim.duration, t.times.back());
                    anim.timelines.push_back(std::move(t));
                }
            }
            d->m_animations.push_back(std::move(anim));
        }
    } catch (const BadSkeleton& e) {
        if (error) *error = e.message;
        return nullptr;
    } catch (const json::exception& e) {
        // Errors thrown by the JSON library end up as a message too; other exceptions, such as
        // ones from the lookup, pass through to the caller.
        if (error) *error = std::string("skeleton: ") + e.what();
        return nullptr;
    }
    return d;
}

} // namespace kelp
