// Script bindings of the components scripts drive inside windows: UISinewSortingOrder (Exe after
// adding skeletons), UIDissolve and UIChildMask (for objects placed under the mask later).
#include "engine/lua/Binding.h"
#include "engine/scene/Quarl.h"
#include "ui/UIBindings.h"
#include "ui/UIChildMask.h"
#include "ui/UIDissolve.h"
#include "ui/UIRendererSortingOrder.h"

namespace Framework::UI {

// Member pointers are template arguments, so renaming a C++ member stops this from compiling until
// the binding follows. The quoted names are separate strings that scripts depend on, and they can
// stay as they are.
void BindUIEffects(kelp::lua::State& state) {
    namespace lua = kelp::lua;
    // m_offset is bound as a plain data member, so writing it runs no method of the class.
    lua::Class<UISinewSortingOrder>(state, "Framework.UI.UISinewSortingOrder",
                                    "Keeps the skeletons below it at its window's order plus m_offset.")
        .method<&UISinewSortingOrder::Exe>("Exe", "Gathers the renderers below it again and applies the window's order.")
        .field<&UISinewSortingOrder::m_offset>("m_offset", "Added to the window's order.");
    // The images and the material are not bound here. m_time is raised to at least 0.001 when a
    // dissolve starts and read again on each step: changing it from 2 to 4 one second in takes the
    // threshold from 0.5 back to 0.25, so set it before starting.
    lua::Class<UIDissolve>(state, "Framework.UI.UIDissolve", "Dissolves its images together over m_time seconds of real time.")
        .method<&UIDissolve::StartDissolve>("StartDissolve", "StartDissolve(true) starts from 0; false restores the default materials.")
        .method<&UIDissolve::ExeStart>("ExeStart", "StartDissolve(true).")
        .method<&UIDissolve::ExeStop>("ExeStop", "StartDissolve(false).")
        .field<&UIDissolve::m_time>("m_time", "Duration in seconds.");
    // Each kind has its own Add and Reset call, so an object that holds both graphics and
    // skeletons takes AddUI and AddSinew.
    lua::Class<UIChildMask>(state, "Framework.UI.UIChildMask", "One stencil test on every graphic, renderer and skeleton below it.")
        .method<&UIChildMask::ApplyMask>("ApplyMask", "Masks every component of the enabled kinds below it.")
        .method<&UIChildMask::AddUI>("AddUI", "Masks the graphics of an object placed below it later.")
        .method<&UIChildMask::AddParticle>("AddParticle", "Masks the renderers of an object placed below it later.")
        .method<&UIChildMask::AddSinew>("AddSinew", "Masks the skeletons of an object placed below it later.")
        .method<&UIChildMask::ResetUI>("ResetUI", "Takes the mask off the object's graphics.")
        .method<&UIChildMask::ResetParticle>("ResetParticle", "Takes the mask off the object's renderers.")
        .method<&UIChildMask::ResetSinew>("ResetSinew", "Takes the mask off the object's skeletons.")
        .method<&UIChildMask::ResetMask>("ResetMask", "Takes the mask off everything it masked.");
}

} // namespace Framework::UI
