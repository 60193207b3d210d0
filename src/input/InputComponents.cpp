/*
 * Describes two components to the registry as lists of named fields, each with a getter and a
 * setter, so that templates can fill them without knowing the classes.
 */
#include "input/InputComponents.h"

#include "engine/asset/ComponentRegistry.h"
#include "engine/scene/Quarl.h"
#include "input/MapEditor.h"
#include "input/ShakeTransform.h"

void RegisterInputComponents(kelp::ComponentRegistry& r) {
    using S = ShakeTransform;
    // The quoted name is the key templates use and the lambdas do the access, so a member can be
    // renamed here without changing templates as long as its string stays.
    r.add<S>()
        .field("maximumTranslationShake", [](const S& s) { return s.maximumTranslationShake; }, [](S& s, kelp::Vector3 v) { s.maximumTranslationShake = v; })
        .field("maximumAngularShake", [](const S& s) { return s.maximumAngularShake; }, [](S& s, kelp::Vector3 v) { s.maximumAngularShake = v; })
        .field("frequency", [](const S& s) { return s.frequency; }, [](S& s, float v) { s.frequency = v; })
        .field("recoverySpeed", [](const S& s) { return s.recoverySpeed; }, [](S& s, float v) { s.recoverySpeed = v; })
        .field("traumaExponent", [](const S& s) { return s.traumaExponent; }, [](S& s, float v) { s.traumaExponent = v; });
    using M = MapEditor;
    // Only the layout settings are listed. m_start and m_timeCnt are left out because they are
    // run-time progress of the delayed layout, which Start and LateUpdate manage themselves.
    r.add<M>()
        .field("m_cellY", [](const M& m) { return m.m_cellY; }, [](M& m, int v) { m.m_cellY = v; })
        .field("m_cellH", [](const M& m) { return m.m_cellH; }, [](M& m, float v) { m.m_cellH = v; })
        .field("m_spaceY", [](const M& m) { return m.m_spaceY; }, [](M& m, float v) { m.m_spaceY = v; })
        .field("m_cellX", [](const M& m) { return m.m_cellX; }, [](M& m, int v) { m.m_cellX = v; })
        .field("m_cellW", [](const M& m) { return m.m_cellW; }, [](M& m, float v) { m.m_cellW = v; })
        .field("m_spaceX", [](const M& m) { return m.m_spaceX; }, [](M& m, float v) { m.m_spaceX = v; })
        .field("m_preName", [](const M& m) { return m.m_preName; }, [](M& m, std::string v) { m.m_preName = std::move(v); })
        .field("m_adapter", [](const M& m) { return m.m_adapter; }, [](M& m, float v) { m.m_adapter = v; })
        .field("go", [](const M& m) { return m.go; }, [](M& m, kelp::Ref<kelp::Quarl> v) { m.go = std::move(v); });
}
