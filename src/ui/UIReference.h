// UIReference: the component on which a template lists the objects and typed constants its
// script needs; GetReferenceTable turns them into the script's "ui" table, once per component.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/lua/LuaTable.h"
#include "engine/scene/Behaviour.h"
#include "ui/ReferenceComponent.h"
#include "ui/ReferenceParam.h"

namespace Framework::UI {

class UIReference : public kelp::Behaviour {
    KELP_OBJECT(UIReference, kelp::Behaviour)
public:
    UIReference();
    ~UIReference() override;

    std::vector<std::shared_ptr<ReferenceComponent>>& data() noexcept { return m_data; }
    std::vector<std::shared_ptr<ReferenceParam>>& paramData() noexcept { return m_paramData; }

    // The reference table: built on the first call (stored before it is filled, so a failure
    // part-way leaves a partly filled table for later calls), the same table afterwards.
    // Keys are table paths: a '.' in a name addresses a nested table. Throws on a referenced
    // object of a kind outside the kind table, an empty name, or a nested script's failure.
    const kelp::lua::LuaTable& GetReferenceTable();

    std::vector<std::shared_ptr<ReferenceComponent>> m_data;
    std::vector<std::shared_ptr<ReferenceParam>> m_paramData;

protected:
    kelp::lua::LuaTable m_uiRef;

private:
    void FillReferences();
    void FillConstants();
};

} // namespace Framework::UI
