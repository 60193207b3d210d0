/*
 * Joins the subsystems at startup and then drives them once per frame. The constructor registers
 * components and script bindings, and hands UI functions to the input and template code as
 * callbacks. Frame() then gives control to the subsystems in a fixed order, fetching state held by
 * the world by its type through get<>(). Input and load results come before the scripts, and
 * drawing is the last step before the frame is closed.
 */
#include "engine/world/Engine.h"

#include <cstdio>
#include <cstdlib>

#include "engine/asset/AsyncOperation.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/TemplateLayers.h"
#include "engine/input/Input.h"
#include "engine/lua/BindingRegistry.h"
#include "engine/net/WebRequest.h"
#include "engine/world/SceneRenderer.h"
#include "engine/scene/MessageQueue.h"
#include "engine/scene/Runtime.h"
#include "engine/skeleton/SkeletonAssets.h"
#include "engine/skeleton/SkeletonComponents.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasLayers.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiComponentFields.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/world/EngineBindings.h"

namespace kelp {

Engine::Engine() {
    ComponentRegistry& components = ComponentRegistry::instance();
    RegisterSceneComponents(components);
    RegisterUiComponentFields(components);
    RegisterSkeletonComponents(components);
    RegisterSkeletonAssets();
    lua::BindingRegistry::instance().add(&lua::OpenEngineBindings);
    Input::SetScreenLocator(&RectTransformUtility::ScreenCenterOf, &RectTransformUtility::MissOf);
    TemplateLayers::Install(&CanvasLayerOf, &UnseenLayerWarnings);
    // Other threads may post engine messages from now on.
    MessageQueue::instance();
}

Engine::~Engine() = default;

Engine& Engine::current() {
    // The pointer form of the cast gives null for a world of another type, where a reference cast
    // would throw.
    auto* engine = dynamic_cast<Engine*>(&World::current());
    if (!engine) {
        std::fputs("kelp: the live world is not an Engine\n", stderr);
        std::abort();
    }
    return *engine;
}

void Engine::Frame() {
    // This world's states, without a lookup of the live world each.
    Runtime& runtime = get<Runtime>();
    runtime.BeginFrame();
    get<MessageQueue>().Deliver();
    Input::Update();
    // Archive opens, asset loads and web requests advance once a frame, before scripts run.
    AsyncOperation::PollAll();
    WebRequest::PollAll();
    EventSystem::UpdateCurrent();
    runtime.RunUpdates();
    // Tweens and canvas updates follow the scripts and precede drawing, so UI changes a script
    // makes can show in the same frame.
    TweenRunner::Step();
    CanvasUpdateRegistry::PerformUpdate();
    get<SceneRenderer>().RenderFrame();
    runtime.EndFrame();
}

} // namespace kelp
