#include "pool/AssetPool.h"

#include <algorithm>
#include <sstream>

#include "asset/AssetExtensions.h"
#include "asset/AssetManager.h"
#include "engine/asset/AssetKind.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"
#include "event/Schedule.h"
#include "shell/App.h"
#include "shell/Const.h"

namespace Framework::Pool {
namespace {

float now() { return static_cast<float>(kelp::Time::time()); }

const char* kindName(AssetPool::ABType kind) {
    switch (kind) {
    case AssetPool::ABType::Go: return "Go";
    case AssetPool::ABType::Asset: return "Asset";
    case AssetPool::ABType::Object: return "Object";
    case AssetPool::ABType::None: break;
    }
    return "None";
}

const char* failureLine(AssetPool::ABType kind) {
    switch (kind) {
    case AssetPool::ABType::Go: return "LoadFromPool Error: ";
    case AssetPool::ABType::Asset: return "LoadAssetFromPool Error: ";
    default: return "LoadObjectFromPool Error: ";
    }
}

} // namespace

kelp::Quarl* AssetPool::AB::Dequeue() {
    kelp::Ref<kelp::Quarl> clone;
    if (!m_pool.empty()) {
        clone = std::move(m_pool.back().Obj);
        m_pool.pop_back();
    }
    // A parked clone may have been destroyed meanwhile, so it is checked before reuse and replaced
    // by a new instance if dead.
    if (!kelp::isAlive(clone)) clone = m_asyncAsset ? m_asyncAsset->Instantiate(m_name) : nullptr;
    if (!clone) return nullptr;
    m_use.insert(clone);
    return clone.get();
}

void AssetPool::AB::Enqueue(kelp::Quarl* item, kelp::Transform* parking, float expiry) {
    // Parking a clone twice would let Dequeue hand it to two callers.
    if (std::any_of(m_pool.begin(), m_pool.end(), [item](const PoolObj& p) { return p.Obj == item; })) return;
    item->transform()->SetParent(parking, true);
    // Added here before it leaves m_use, so the entry refers to the clone throughout.
    m_pool.push_back(PoolObj{kelp::Ref<kelp::Quarl>(item), expiry});
    m_use.erase(kelp::Ref<kelp::Quarl>(item));
}

// With the 180 s idle time, a clone parked at 100 expires at 280. The pass at 280 keeps it and the
// pass at 290 destroys it. If nothing else is left, the name gets release time 470.
void AssetPool::AB::GC(float time) {
    if (m_abType != ABType::Go) return;
    std::erase_if(m_pool, [time](const PoolObj& p) {
        if (p.Time >= time) return false;
        kelp::Destroy(p.Obj.get());
        return true;
    });
    // Users may destroy a clone without returning it; its stale reference would otherwise keep the
    // name in use.
    std::erase_if(m_use, [](const kelp::Ref<kelp::Quarl>& q) { return !kelp::isAlive(q); });
    // The countdown starts only from kNever. Restarting it in each pass would push the release
    // ahead forever.
    if (m_pool.empty() && m_use.empty() && m_time == kNever) m_time = time + Const::POOL_GC_TIME;
}

void AssetPool::AB::DestroyParked() {
    for (auto& p : m_pool) kelp::Destroy(p.Obj.get());
    m_pool.clear();
}

AssetPool::AssetPool() { m_pool.reserve(32); }
AssetPool::~AssetPool() = default;

void AssetPool::Start() {
    quarl()->SetActive(false);
    // The handle is kept because the callback captures this, and OnDestroy must unschedule it
    // before the pool goes away.
    m_gc = Event::Schedule::instance().ScheduleUpdate(std::function<void()>([this] { GC(); }), 10.f, -1.f);
}

void AssetPool::OnDestroy() {
    if (m_gc) Event::Schedule::instance().UnSchedule(m_gc);
    m_gc.reset();
    m_pool.clear();
}

// Names differing only in ASCII case share one entry. The returned pointer keeps the entry alive
// for the caller even if a callback causes it to leave the map.
std::shared_ptr<AssetPool::AB> AssetPool::Find(const std::string& name) {
    std::string key = kelp::ToLowerAscii(name);
    auto& slot = m_pool[key];
    if (!slot) slot = std::make_shared<AB>(key);
    return slot;
}

void AssetPool::StartLoad(const std::shared_ptr<AB>& ab, ABType kind, bool async) {
    // A stored handle means a load is already under way, so later requests just wait in their
    // queues.
    if (ab->m_asyncAsset) return;
    // A weak reference lets GC release the name during a load; a delivery that comes afterwards
    // finds no entry and does nothing.
    std::weak_ptr<AB> weak = ab;
    auto delivered = [this, weak, kind](bool success, const kelp::Ref<AsyncAsset>& handle) {
        if (auto held = weak.lock()) Delivered(*held, success, handle, kind);
    };
    kelp::Ref<AsyncAsset> handle = OstraAsset::AssetExtensions::LoadAsset(
        *OstraAsset::AssetManager::instance(), ab->m_name, delivered, async, App::abMode());
    // A synchronous load has already stored it.
    if (handle && !ab->m_asyncAsset) ab->m_asyncAsset = handle;
}

void AssetPool::Delivered(AB& ab, bool success, const kelp::Ref<AsyncAsset>& handle, ABType kind) {
    // Set before the callbacks run, so one that asks for the same name is answered at once. A
    // failed load counts as complete too and is not retried until the name is released.
    ab.m_loadComplete = true;
    ab.m_asyncAsset = handle;
    ab.m_obj = handle ? kelp::Ref<kelp::Object>(handle->mainAsset()) : nullptr;
    if (!success) kelp::Log::Error(failureLine(kind) + ab.m_name);
    // Every kind waiting on the name is answered; a callback may load the name again.
    auto goAction = std::move(ab.m_goAction);
    auto aaAction = std::move(ab.m_aaAction);
    auto objAction = std::move(ab.m_objAction);
    ab.m_goAction.clear();
    ab.m_aaAction.clear();
    ab.m_objAction.clear();
    for (auto& cb : goAction)
        if (cb) cb(success ? ab.Dequeue() : nullptr);
    for (auto& cb : aaAction) cb(success, success ? handle : kelp::Ref<AsyncAsset>());
    for (auto& cb : objAction) cb(success ? ab.m_obj.get() : nullptr);
}

void AssetPool::LoadFromPool(const std::string& name, GoCallback complete, bool async) {
    std::shared_ptr<AB> ab = Find(name);
    if (!ab->m_loadComplete) {
        ab->m_goAction.push_back(std::move(complete));
        StartLoad(ab, ABType::Go, async);
    } else if (complete) {
        complete(ab->Dequeue());
    }
    // Asking for a name cancels a release countdown already running.
    ab->m_time = kNever;
    ab->m_abType = ABType::Go;
}

void AssetPool::UnloadToPool(kelp::Quarl* go, const std::string& name) {
    if (!kelp::isAlive(go)) return;
    // Without a name the clone's own is used, which matches because Dequeue instantiates clones
    // under the pool key.
    std::string key = name.empty() ? go->name() : name;
    auto it = m_pool.find(key);
    if (it == m_pool.end()) return;
    go->setName(key);
    it->second->Enqueue(go, transform(), now() + Const::POOL_GC_TIME);
}

kelp::Ref<AsyncAsset> AssetPool::LoadAssetFromPool(const std::string& name, LoadCallback complete, bool async) {
    std::shared_ptr<AB> ab = Find(name);
    if (!ab->m_loadComplete) {
        if (complete) ab->m_aaAction.push_back(std::move(complete));
        StartLoad(ab, ABType::Asset, async);
    } else if (complete) {
        const auto& handle = ab->m_asyncAsset;
        // An error text that is empty or only whitespace counts as success: " \n" gives true,
        // "missing" gives false.
        bool ok = handle && handle->error().find_first_not_of(" \t\r\n") == std::string::npos;
        complete(ok, handle);
    }
    ab->m_time = kNever;
    ab->m_abType = ABType::Asset;
    return ab->m_asyncAsset;
}

void AssetPool::LoadObjectFromPool(const std::string& name, ObjCallback complete, bool async) {
    std::shared_ptr<AB> ab = Find(name);
    if (!ab->m_loadComplete) {
        if (complete) ab->m_objAction.push_back(std::move(complete));
        StartLoad(ab, ABType::Object, async);
    } else if (complete) {
        complete(ab->m_obj.get());
    }
    ab->m_time = kNever;
    ab->m_abType = ABType::Object;
}

void AssetPool::UnloadAssetToPool(const std::string& name) {
    // Releases take the name as given (loads lower-case it): a mixed-case release is a miss.
    auto it = m_pool.find(name);
    if (it != m_pool.end()) {
        it->second->m_time = now() + Const::POOL_GC_TIME;
        return;
    }
    std::string lower = kelp::ToLowerAscii(name);
    if (lower != name && m_pool.count(lower))
        kelp::Log::Warning("AssetPool: release of '" + name + "' finds nothing; the entry is named '" + lower +
                           "' and stays held");
}

void AssetPool::UnloadObjectToPool(const std::string& name) { UnloadAssetToPool(name); }

void AssetPool::GC() {
    float t = now();
    // Names are copied and looked up again, so entries added or removed during the pass cannot
    // upset the iteration.
    std::vector<std::string> names;
    names.reserve(m_pool.size());
    for (const auto& [name, ab] : m_pool) names.push_back(name);
    for (const auto& name : names) {
        auto it = m_pool.find(name);
        if (it == m_pool.end()) continue;
        // Holds the entry beyond the erase below, since its clones and handle are still needed for
        // the release.
        std::shared_ptr<AB> ab = it->second;
        ab->GC(t);
        // kNever is the largest float, so names without a countdown stay here.
        if (t < ab->m_time) continue;
        m_pool.erase(it);
        ab->DestroyParked();
        if (ab->m_asyncAsset && OstraAsset::AssetManager::hasInstance())
            OstraAsset::AssetManager::instance()->UnloadAsset(ab->m_asyncAsset.get(), true);
    }
}

// Names are sorted to keep the text stable between calls. A line reads like "  a kind=Go parked=1
// out=2 loaded=yes release=never".
std::string AssetPool::DescribeLedger() const {
    std::vector<std::string> names;
    for (const auto& [name, ab] : m_pool) names.push_back(name);
    std::sort(names.begin(), names.end());
    std::ostringstream out;
    for (const auto& name : names) {
        const AB& ab = *m_pool.at(name);
        out << "  " << name << " kind=" << kindName(ab.m_abType) << " parked=" << ab.poolCount()
            << " out=" << ab.useCount() << " loaded=" << (ab.m_loadComplete ? "yes" : "no") << " release=";
        if (ab.m_time == kNever) out << "never";
        else out << ab.m_time;
        out << "\n";
    }
    return out.str();
}

} // namespace Framework::Pool
