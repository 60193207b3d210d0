// AssetPool: loaded assets kept by name (the lower-case asset path) and reused. Clones of object
// templates are parked when returned and handed out again; plain assets and their handles are
// shared by every caller of a name; a name no longer in use is released by a pass every 10 s of
// game time, 180 s after it went idle. Owns one AB per name, its handle and its parked clones.
// Main thread only.
//
// The combined asset and object callbacks are emptied once delivered (later callers are answered
// at once and never join them); releasing a clone name destroys the clones still parked for it.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "asset/AsyncAsset.h"
#include "engine/scene/Quarl.h"
#include "event/ScheduleEvent.h"
#include "singleton/CairnSingleton.h"

namespace Framework::Pool {

using OstraAsset::AsyncAsset;
using OstraAsset::LoadCallback;

class AssetPool : public Singleton::CairnSingleton<AssetPool> {
    KELP_OBJECT(AssetPool, Singleton::CairnSingleton<AssetPool>)
public:
    enum class ABType : int { None = 0, Go = 1, Asset = 2, Object = 3 };
    using GoCallback = std::function<void(kelp::Quarl* clone)>;
    using ObjCallback = std::function<void(kelp::Object* asset)>;
    static constexpr float kNever = std::numeric_limits<float>::max();

    struct PoolObj {
        kelp::Ref<kelp::Quarl> Obj;
        float Time;
    };

    // One pooled name.
    class AB {
    public:
        explicit AB(std::string name) : m_name(std::move(name)) { m_goAction.reserve(16); }

        const std::string& name() const noexcept { return m_name; }
        bool loadComplete() const noexcept { return m_loadComplete; }
        void setLoadComplete(bool v) noexcept { m_loadComplete = v; }
        const kelp::Ref<AsyncAsset>& asyncAsset() const noexcept { return m_asyncAsset; }
        void setAsyncAsset(kelp::Ref<AsyncAsset> v) { m_asyncAsset = std::move(v); }
        const std::vector<LoadCallback>& aaAction() const noexcept { return m_aaAction; }
        const std::vector<GoCallback>& goAction() const noexcept { return m_goAction; }
        const std::vector<ObjCallback>& objAction() const noexcept { return m_objAction; }
        int poolCount() const noexcept { return static_cast<int>(m_pool.size()); }
        int useCount() const noexcept { return static_cast<int>(m_use.size()); }
        kelp::Object* obj() const noexcept { return m_obj.get(); }
        void setObj(kelp::Ref<kelp::Object> v) { m_obj = std::move(v); }
        float time() const noexcept { return m_time; }
        void setTime(float v) noexcept { m_time = v; }
        ABType abType() const noexcept { return m_abType; }
        void setAbType(ABType v) noexcept { m_abType = v; }

        // A parked clone (any one) or a new clone named after the pool key; it joins the clones
        // handed out. None when the main asset is not a template.
        kelp::Quarl* Dequeue();
        // Parks a clone under `parking` (once), to expire at `expiry`.
        void Enqueue(kelp::Quarl* item, kelp::Transform* parking, float expiry);
        // Clone names only: destroys clones parked since before `time`, forgets clones destroyed
        // by their users, and starts the release countdown when nothing is left.
        void GC(float time);
        // Destroys every parked clone (release of the name).
        void DestroyParked();

    private:
        friend class AssetPool;
        std::string m_name;
        bool m_loadComplete = false;
        kelp::Ref<AsyncAsset> m_asyncAsset;
        std::vector<LoadCallback> m_aaAction;
        std::vector<GoCallback> m_goAction;
        std::vector<PoolObj> m_pool;
        std::unordered_set<kelp::Ref<kelp::Quarl>> m_use;
        std::vector<ObjCallback> m_objAction;
        kelp::Ref<kelp::Object> m_obj;
        float m_time = kNever;
        ABType m_abType = ABType::None;
    };

    AssetPool();
    ~AssetPool() override;

    // Gives `complete` a clone of the template named `name` (none when it did not load).
    void LoadFromPool(const std::string& name, GoCallback complete, bool async = true);
    // Parks a clone again under its pool key (`name`, or the clone's own name).
    void UnloadToPool(kelp::Quarl* go, const std::string& name = {});
    // The shared handle of `name`; `complete` receives (success, handle).
    kelp::Ref<AsyncAsset> LoadAssetFromPool(const std::string& name, LoadCallback complete, bool async = true);
    // Releases `name` 180 s from now unless it is asked for again.
    void UnloadAssetToPool(const std::string& name);
    // Gives `complete` the shared main asset of `name`.
    void LoadObjectFromPool(const std::string& name, ObjCallback complete, bool async = true);
    void UnloadObjectToPool(const std::string& name);
    // The release pass.
    void GC();

    const std::unordered_map<std::string, std::shared_ptr<AB>>& pool() const noexcept { return m_pool; }
    // One line per pooled name: kind, parked and handed-out clones, release time.
    std::string DescribeLedger() const;

    void Start() override;
    void OnDestroy() override;

private:
    // The AB of the lower-cased `name`, made on first use.
    std::shared_ptr<AB> Find(const std::string& name);
    // Starts the load of `ab` when it has no handle yet.
    void StartLoad(const std::shared_ptr<AB>& ab, ABType kind, bool async);
    void Delivered(AB& ab, bool success, const kelp::Ref<AsyncAsset>& handle, ABType kind);

    std::unordered_map<std::string, std::shared_ptr<AB>> m_pool;
    Event::ScheduleEventPtr m_gc;
};

} // namespace Framework::Pool
