// Fixture of the gesture tests: a 1280x720 fixed-step world with a gesture component made before
// the event system (so its Update comes first in the behaviour pass), an overlay canvas with a
// button "Button" at the centre (tag "Btn") and a log of the events the component forwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "UIFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "input/GestureProcessorMono.h"

class GestureTest : public UITest {
protected:
    using K = kelp::InputEvent::Kind;

    void SetUp() override {
        UITest::SetUp();
        kelp::Screen::SetResolution(1280, 720);
        mono = kelp::Quarl::Create("Gestures")->AddComponent<GestureProcessorMono>();
        kelp::Quarl::Create("EventSystem")->AddComponent<kelp::EventSystem>();
        auto* canvas = overlayCanvas();
        button = image("Button", canvas->transform(), {0, 0}, {200, 100});
        button->AddComponent<kelp::Button>();
        button->setTag("Btn");
        listen();
        frames(1);
    }

    // Every forwarded event as "Name(x,y)" or "Name(x,y,d)", distances to 3 places.
    void listen() {
        using V = kelp::Vector2;
        auto single = [this](const char* name) {
            return kelp::Callback<V>(reinterpret_cast<uintptr_t>(name), [this, name](V p) { log += fmt(name, p); });
        };
        auto twin = [this](const char* name) {
            return kelp::Callback<V, float>(reinterpret_cast<uintptr_t>(name),
                                            [this, name](V p, float d) { log += fmt(name, p, d); });
        };
        mono->AddSingleTouchBeginListener(single("B"));
        mono->AddSingleMovingListener(single("M"));
        mono->AddSingleTouchEndListener(single("E"));
        mono->AddDoubleTouchBeginListener(twin("DB"));
        mono->AddDoubleMovingListener(twin("DM"));
        mono->AddDoubleTouchEndListener(twin("DE"));
    }
    static std::string fmt(const char* name, kelp::Vector2 p, float d = -1) {
        char buf[96];
        if (d < 0) std::snprintf(buf, sizeof buf, "%s(%g,%g) ", name, p.x, p.y);
        else std::snprintf(buf, sizeof buf, "%s(%g,%g,%.3f) ", name, p.x, p.y, d);
        return buf;
    }
    // Queues a touch event for the next frame.
    static void touch(K kind, int finger, kelp::Vector2 at) { kelp::Input::Push(kelp::InputEvent::Touch(kind, finger, at)); }
    // The log of the next frame (after the touches queued for it).
    std::string frame() {
        log.clear();
        frames(1);
        return log;
    }

    GestureProcessorMono* mono = nullptr;
    kelp::Ref<kelp::Quarl> button;
    std::string log;
    // Screen points on the button (the screen centre) and off it.
    static constexpr kelp::Vector2 kOnButton{640, 360};
    static constexpr kelp::Vector2 kOff{100, 100};
};
