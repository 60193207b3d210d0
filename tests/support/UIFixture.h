// Fixtures for UI tests: UITest runs the test's world in fixed-step mode on a 1280x720 screen, with
// helpers that build canvases, rectangles and graphics; UIEventTest adds an event system and an
// overlay canvas "Canvas", and plays input timelines.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "engine/world/SceneRenderer.h"
#include "engine/render/scene/Screen.h"
#include "engine/render/scene/SortingLayer.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventSystem.h"

class UITest : public ::testing::Test {
protected:
    void SetUp() override { kelp::Time::setFixedStepMode(0.02); }
    void frames(int n = 1) { kelp::test::frames(n); }
    kelp::Canvas* overlayCanvas(const std::string& name = "Canvas", kelp::Transform* parent = nullptr) {
        auto q = kelp::Quarl::CreateUI(name, parent);
        return q->AddComponent<kelp::Canvas>();
    }
    // A child with a rectangle of `size` whose pivot sits at `pos` from its parent's centre.
    template <class T>
    T* add(kelp::Transform* parent, kelp::Vector2 pos, kelp::Vector2 size, const std::string& name = "G") {
        auto q = kelp::Quarl::CreateUI(name, parent);
        auto* rt = q->rectTransform();
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return q->AddComponent<T>();
    }
    // A centred rectangle at `center` (pixels from the parent's centre) of `size`.
    static kelp::Ref<kelp::Quarl> rect(const std::string& name, kelp::Transform* parent, kelp::Vector2 center,
                                       kelp::Vector2 size) {
        auto q = kelp::Quarl::CreateUI(name, parent);
        q->rectTransform()->setAnchoredPosition(center);
        q->rectTransform()->setSizeDelta(size);
        return q;
    }
    // A rectangle with an image, so raycasts hit it.
    static kelp::Ref<kelp::Quarl> image(const std::string& name, kelp::Transform* parent, kelp::Vector2 center,
                                        kelp::Vector2 size) {
        auto q = rect(name, parent, center, size);
        q->AddComponent<kelp::Image>();
        return q;
    }
    // Target pixel at UI point (x, y): y up from the bottom of the screen.
    static kelp::Color32 pixelAt(int x, int y) {
        auto* t = kelp::SceneRenderer::instance().target();
        return t->pixel(x, t->height() - 1 - y);
    }
};

class UIEventTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        system = kelp::Quarl::Create("EventSystem")->AddComponent<kelp::EventSystem>();
        canvasObject = kelp::Quarl::CreateUI("Canvas");
        canvas = canvasObject->AddComponent<kelp::Canvas>();
        frames(1);
    }
    // Plays a timeline (JSON events) to its end, plus `after` frames.
    void play(const std::string& events, int after = 1) {
        std::string error;
        auto timeline = kelp::InputTimeline::Parse(events, error);
        ASSERT_TRUE(timeline) << error;
        kelp::Input::AddSource(timeline);
        for (int guard = 0; guard < 10000 && !timeline->finished(); ++guard) frames(1);
        frames(after);
        kelp::Input::RemoveSource(timeline.get());
    }
    kelp::EventSystem* system = nullptr;
    kelp::Ref<kelp::Quarl> canvasObject;
    kelp::Canvas* canvas = nullptr;
};
