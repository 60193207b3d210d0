// SpriteManager: images by path for the image-showing widgets. One record per path holds the
// texture, a sprite over the whole of it, the objects showing it and the callbacks waiting for
// it; the image comes through the asset pool as a shared handle. A path whose last holder left
// is released by a pass every 10 s of game time, 180 s later, and handed back to the asset pool.
// Records are recycled through a Pool<AsyncObj>. Main thread only.
//
// Choice: a completed load answers both kinds waiting on the path, sprite and texture callbacks.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "asset/AsyncAsset.h"
#include "engine/graphics/Texture.h"
#include "event/ScheduleEvent.h"
#include "pool/Pool.h"
#include "singleton/CairnSingleton.h"

namespace Framework::OstraAsset {

class SpriteManager : public Singleton::CairnSingleton<SpriteManager> {
    KELP_OBJECT(SpriteManager, Singleton::CairnSingleton<SpriteManager>)
public:
    using SpriteCallback = std::function<void(kelp::Sprite* sprite)>;
    using TextureCallback = std::function<void(kelp::Texture* texture)>;
    static constexpr float kNever = std::numeric_limits<float>::max();

    // The record of one path.
    class AsyncObj {
    public:
        // Adds a holder once (none is not a holder).
        void Add(kelp::Object* obj);
        void Remove(kelp::Object* obj);
        void AddSpriteCallback(SpriteCallback callback);
        // Calls every waiting sprite callback with the sprite, then forgets them.
        void SpriteEventInvoke();
        void ClearSpriteCallback();
        void AddTextureCallback(TextureCallback callback);
        void TextureEventInvoke();
        void ClearTextureCallback();

        float time() const noexcept { return m_time; }
        void setTime(float v) noexcept { m_time = v; }
        const kelp::Ref<AsyncAsset>& asyncAsset() const noexcept { return m_asyncAsset; }
        void setAsyncAsset(kelp::Ref<AsyncAsset> v) { m_asyncAsset = std::move(v); }
        kelp::Sprite* sprite() const noexcept { return m_sprite.get(); }
        void setSprite(kelp::Ref<kelp::Sprite> v) { m_sprite = std::move(v); }
        kelp::Texture* texture() const noexcept { return m_texture.get(); }
        void setTexture(kelp::Ref<kelp::Texture> v) { m_texture = std::move(v); }
        int objCount() const noexcept { return static_cast<int>(m_objs.size()); }
        size_t spriteCallbackCount() const noexcept { return m_spriteEvent.size(); }
        size_t textureCallbackCount() const noexcept { return m_textureEvent.size(); }

    private:
        std::unordered_set<kelp::Ref<kelp::Object>> m_objs;
        std::vector<SpriteCallback> m_spriteEvent;
        std::vector<TextureCallback> m_textureEvent;
        float m_time = kNever;
        kelp::Ref<AsyncAsset> m_asyncAsset;
        kelp::Ref<kelp::Sprite> m_sprite;
        kelp::Ref<kelp::Texture> m_texture;
    };
    using AsyncObjPtr = std::shared_ptr<AsyncObj>;

    // `callback` receives the sprite of `path`; `obj` becomes a holder of it.
    void LoadSprite(kelp::Object* obj, const std::string& path, SpriteCallback callback);
    // `callback` receives the texture of `path`; `obj` becomes a holder of it.
    void LoadTexture(kelp::Object* obj, const std::string& path, TextureCallback callback);
    // `obj` stops holding `path`.
    void Unload(kelp::Object* obj, const std::string& path);
    AsyncObjPtr GetAsyncObj();
    // Empties the record and returns it to the pool.
    void RemoveAsyncObj(const AsyncObjPtr& asyncObj);
    // The release pass.
    void GC();

    const std::unordered_map<std::string, AsyncObjPtr>& asyncObjs() const noexcept { return m_asyncObjs; }
    // One line per path: holders, what is loaded, release time.
    std::string DescribeLedger() const;

    void Create() override;
    void OnDestroy() override;

    // The sprite over the whole texture, pivot (0, 0), 100 pixels per unit.
    static kelp::Ref<kelp::Sprite> WholeSprite(kelp::Texture* texture);

private:
    // One request of `path` by `obj`: the caller's callback joins the record (a new record then
    // starts its load; an existing one answers what it has loaded), and obj becomes a holder.
    void Request(kelp::Object* obj, const std::string& path, bool forSprite,
                 const std::function<void(AsyncObj&)>& addCallback, const std::function<void(AsyncObj&)>& answerLoaded);
    // Stores the loaded texture and answers the waiting callbacks (the sprite is made when the
    // load was for a sprite or sprite callbacks wait).
    void Completed(const std::string& path, const AsyncObjPtr& record, bool success,
                   const kelp::Ref<AsyncAsset>& handle, bool forSprite);

    std::unordered_map<std::string, AsyncObjPtr> m_asyncObjs;
    std::shared_ptr<Pool::Pool<AsyncObj>> m_pool;
    std::vector<std::string> m_remove;
    Event::ScheduleEventPtr m_gc;
};

} // namespace Framework::OstraAsset
