// Fixture for UI tests: a fresh world in fixed-step mode on a 1280x720 screen, with helpers that
// build overlay canvases and graphics.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/render/scene/Screen.h"
#include "engine/render/scene/SceneRenderer.h"
#include "engine/render/scene/SortingLayer.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        kelp::Runtime::instance().Reset();
        kelp::Time::setFixedStepMode(0.02);
        kelp::Screen::ResetForTests();
        kelp::SortingLayer::ResetForTests();
        kelp::SceneRenderer::instance().clearColor = {0, 0, 0, 255};
    }
    void TearDown() override {
        kelp::SceneRenderer::instance().Detach();
        kelp::Runtime::instance().Reset();
        kelp::Time::setFixedStepMode(0);
        kelp::Screen::ResetForTests();
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) kelp::Runtime::instance().Frame();
    }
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
    // Target pixel at UI point (x, y): y up from the bottom of the screen.
    static kelp::Color32 pixelAt(int x, int y) {
        auto* t = kelp::SceneRenderer::instance().target();
        return t->pixel(x, t->height() - 1 - y);
    }
};
