/*
 * Shares one record per path among the objects that want it as a sprite or a texture. LoadSprite
 * and LoadTexture both go through Request, which starts a pool load for a new path, and Completed
 * stores the texture and fires the waiting callbacks. Unload takes a holder off and dates the
 * record once none is left; the scheduled GC later frees it. A path asked for again before that is
 * served from its record.
 */
#include "asset/SpriteManager.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "event/Schedule.h"
#include "pool/AssetPool.h"
#include "pool/PoolManager.h"
#include "shell/Const.h"

namespace Framework::OstraAsset {
namespace {

// An empty string counts as blank too, since the search finds nothing in it.
bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

template <class List, class Value>
void invokeAll(List& list, Value* value) {
    // A callback may add callbacks: those wait for the next invoke.
    auto now = std::move(list);
    // A moved-from list has no promised content, so it is emptied before callbacks can add to it.
    list.clear();
    for (auto& cb : now)
        if (cb) cb(value);
}

} // namespace

void SpriteManager::AsyncObj::Add(kelp::Object* obj) {
    if (obj) m_objs.insert(kelp::Ref<kelp::Object>(obj));
}
void SpriteManager::AsyncObj::Remove(kelp::Object* obj) { m_objs.erase(kelp::Ref<kelp::Object>(obj)); }
void SpriteManager::AsyncObj::AddSpriteCallback(SpriteCallback callback) { m_spriteEvent.push_back(std::move(callback)); }
void SpriteManager::AsyncObj::SpriteEventInvoke() { invokeAll(m_spriteEvent, m_sprite.get()); }
void SpriteManager::AsyncObj::ClearSpriteCallback() { m_spriteEvent.clear(); }
void SpriteManager::AsyncObj::AddTextureCallback(TextureCallback callback) {
    m_textureEvent.push_back(std::move(callback));
}
void SpriteManager::AsyncObj::TextureEventInvoke() { invokeAll(m_textureEvent, m_texture.get()); }
void SpriteManager::AsyncObj::ClearTextureCallback() { m_textureEvent.clear(); }

// The rect spans the whole texture: 64 by 32 pixels give 0, 0, 64, 32. The texture is dereferenced
// at once and must not be null.
kelp::Ref<kelp::Sprite> SpriteManager::WholeSprite(kelp::Texture* texture) {
    kelp::Rect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return kelp::makeRef<kelp::Sprite>(kelp::Ref<kelp::Texture>(texture), rect, kelp::Vector2{0, 0}, 100.f);
}

void SpriteManager::Create() {
    CairnSingleton::Create();
    m_asyncObjs.reserve(128);
    m_remove.reserve(64);
    m_pool = Pool::PoolManager::instance()->Get<Pool::Pool<AsyncObj>>();
    m_gc = Event::Schedule::instance().ScheduleUpdate(std::function<void()>([this] { GC(); }), 10.f, -1.f);
}

void SpriteManager::OnDestroy() {
    // The scheduled function captures this, so it has to be off the schedule before the manager
    // goes.
    if (m_gc) Event::Schedule::instance().UnSchedule(m_gc);
    m_gc.reset();
    m_asyncObjs.clear();
}

SpriteManager::AsyncObjPtr SpriteManager::GetAsyncObj() {
    return m_pool ? m_pool->Get() : std::make_shared<AsyncObj>();
}

// The record is wiped before it returns to the pool, or its next user would start with an old
// sprite and old callbacks. Holders are not cleared here; GC calls this only for records without
// any.
void SpriteManager::RemoveAsyncObj(const AsyncObjPtr& asyncObj) {
    if (!asyncObj) return;
    asyncObj->setAsyncAsset(nullptr);
    asyncObj->setSprite(nullptr);
    asyncObj->setTexture(nullptr);
    asyncObj->ClearSpriteCallback();
    asyncObj->ClearTextureCallback();
    if (m_pool) m_pool->Release(asyncObj);
}

void SpriteManager::Request(kelp::Object* obj, const std::string& path, bool forSprite,
                            const std::function<void(AsyncObj&)>& addCallback,
                            const std::function<void(AsyncObj&)>& answerLoaded) {
    auto it = m_asyncObjs.find(path);
    AsyncObjPtr record;
    if (it != m_asyncObjs.end()) {
        record = it->second;
        // The callback is added before the answer, which fires the list. While the load is still
        // pending, the answer finds neither sprite nor texture and the callback waits for
        // Completed.
        addCallback(*record);
        answerLoaded(*record);
    } else {
        record = GetAsyncObj();
        // The record must be in the table, with its callback, before the load starts: Completed
        // may run inside that call, and it looks the record up by path.
        m_asyncObjs[path] = record;
        addCallback(*record);
        // A name the asset pool has loaded already answers at once.
        record->setAsyncAsset(Pool::AssetPool::instance()->LoadAssetFromPool(
            path, [this, path, record, forSprite](bool ok, const kelp::Ref<AsyncAsset>& h) {
                Completed(path, record, ok, h, forSprite);
            }));
    }
    record->Add(obj);
    // Cancels a release date set by an earlier Unload, so a path wanted again survives the next
    // GC.
    record->setTime(kNever);
}

void SpriteManager::LoadSprite(kelp::Object* obj, const std::string& path, SpriteCallback callback) {
    if (blank(path)) {
        kelp::Log::Error("LoadSprite path == " + path);
        return;
    }
    // The callback is captured by reference and moved from, which works because Request calls
    // addCallback exactly once and before it returns.
    Request(obj, path, true, [&](AsyncObj& r) { r.AddSpriteCallback(std::move(callback)); }, [](AsyncObj& r) {
        // A record loaded for its texture gets its sprite built from that texture, without a
        // second load.
        if (!r.sprite() && r.texture()) r.setSprite(WholeSprite(r.texture()));
        if (r.sprite()) r.SpriteEventInvoke();
    });
}

void SpriteManager::LoadTexture(kelp::Object* obj, const std::string& path, TextureCallback callback) {
    if (blank(path)) {
        kelp::Log::Error("LoadTexture path == " + path);
        return;
    }
    Request(obj, path, false, [&](AsyncObj& r) { r.AddTextureCallback(std::move(callback)); }, [](AsyncObj& r) {
        if (!r.texture() && r.sprite()) r.setTexture(kelp::Ref<kelp::Texture>(r.sprite()->texture()));
        if (r.texture()) r.TextureEventInvoke();
    });
}

void SpriteManager::Completed(const std::string& path, const AsyncObjPtr& record, bool success,
                              const kelp::Ref<AsyncAsset>& handle, bool forSprite) {
    if (!success || !handle) return;
    // The record may have been released (and recycled) while the load was pending.
    auto it = m_asyncObjs.find(path);
    if (it == m_asyncObjs.end() || it->second != record) return;
    auto* texture = kelp::as<kelp::Texture>(handle->mainAsset());
    if (!kelp::isAlive(texture)) return;
    record->setTexture(kelp::Ref<kelp::Texture>(texture));
    // forSprite reflects the request that started the load. A LoadSprite call that joined a
    // pending texture load is noticed by its waiting callback instead.
    if (forSprite || record->spriteCallbackCount() > 0) {
        if (!record->sprite()) record->setSprite(WholeSprite(texture));
        record->SpriteEventInvoke();
    }
    // Fired for sprite loads too, for LoadTexture calls that joined in the meantime.
    record->TextureEventInvoke();
}

void SpriteManager::Unload(kelp::Object* obj, const std::string& path) {
    if (blank(path)) return;
    auto it = m_asyncObjs.find(path);
    if (it == m_asyncObjs.end()) return;
    it->second->Remove(obj);
    // The date is set only when no holder is left: the last one leaving at time 50 gives 50 +
    // POOL_GC_TIME. A further Unload on a record without holders moves the date later.
    if (it->second->objCount() == 0)
        it->second->setTime(static_cast<float>(kelp::Time::time()) + Const::POOL_GC_TIME);
}

void SpriteManager::GC() {
    if (m_asyncObjs.empty()) return;
    float now = static_cast<float>(kelp::Time::time());
    m_remove.clear();
    for (auto& [path, record] : m_asyncObjs) {
        // A record is due only once the clock has passed its date; at exactly that time it stays
        // for another round.
        if (!(now > record->time())) continue;
        if (record->objCount() > 0) {
            kelp::Log::Error("GC Error: " + path);
            continue;
        }
        RemoveAsyncObj(record);
        // Paths are collected first, because erasing from the map inside this loop would
        // invalidate its iterator.
        m_remove.push_back(path);
    }
    for (const auto& path : m_remove) {
        m_asyncObjs.erase(path);
        // Balances the one LoadAssetFromPool made when the record was created, however many
        // objects shared it.
        Pool::AssetPool::instance()->UnloadAssetToPool(path);
    }
    m_remove.clear();
}

std::string SpriteManager::DescribeLedger() const {
    std::vector<std::string> paths;
    for (const auto& [path, record] : m_asyncObjs) paths.push_back(path);
    // Sorted so that two reports can be compared line by line.
    std::sort(paths.begin(), paths.end());
    std::ostringstream out;
    for (const auto& path : paths) {
        const AsyncObj& r = *m_asyncObjs.at(path);
        // A record with both a sprite and a texture reads as "sprite", since that is tested first.
        out << "  " << path << " holders=" << r.objCount()
            << " loaded=" << (r.sprite() ? "sprite" : r.texture() ? "texture" : "no") << " release=";
        if (r.time() == kNever) out << "never";
        else out << r.time();
        out << "\n";
    }
    return out.str();
}

} // namespace Framework::OstraAsset
