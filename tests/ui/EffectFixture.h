// A fixture for the UI effects: the effect shaders registered as the demo's content declares
// them, a 1280x720 target, an overlay canvas, images placed in screen pixels and a small
// skeleton (one opaque 16x16 red region drawn 40x40) seen by an orthographic camera.
#pragma once

#include "../support/UIFixture.h"
#include "../support/ToySkeleton.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/render/scene/Camera.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Image.h"

class EffectFixture : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        using kelp::ShaderPropertyType;
        std::vector<kelp::ShaderProperty> stencil = {{"_StencilComp", ShaderPropertyType::Float, {8, 0, 0, 0}},
                                                     {"_StencilRef", ShaderPropertyType::Float, {}},
                                                     {"_StencilOp", ShaderPropertyType::Float, {}}};
        auto with = [&](std::vector<kelp::ShaderProperty> p) {
            p.insert(p.end(), stencil.begin(), stencil.end());
            return p;
        };
        shaders.push_back(kelp::Shader::Create("UI/UIEffect", with({{"_TonePower", ShaderPropertyType::Float, {1, 0, 0, 0}}})));
        shaders.push_back(kelp::Shader::Create("Sinew/Skeleton", with({{"_TonePower", ShaderPropertyType::Float, {1, 0, 0, 0}}})));
        shaders.push_back(kelp::Shader::Create("Sinew/Outline/Skeleton", with({{"_OutlineWidth", ShaderPropertyType::Float, {6, 0, 0, 0}}})));
        kelp::SceneRenderer::instance().Attach(kelp::makeRef<kelp::RenderTarget>(1280, 720));
        canvas = overlayCanvas();
        errorLog = kelp::Log::AddThreadedCallback([this](const std::string& c, const std::string&, kelp::LogType t) {
            if (t == kelp::LogType::Error || t == kelp::LogType::Exception) errors.push_back(c);
        });
    }
    // The world outlives the fixture: its teardown must not log into it.
    void TearDown() override { kelp::Log::RemoveThreadedCallback(errorLog); }

    // An image centred at screen pixel (x, y) (y up), under `parent` or the canvas.
    kelp::Image* image(float x, float y, kelp::Vector2 size, kelp::Color color, kelp::Transform* parent = nullptr) {
        auto* g = add<kelp::Image>(parent ? parent : canvas->transform(), parent ? kelp::Vector2{x, y} : kelp::Vector2{x - 640, y - 360}, size);
        g->setColor(color);
        return g;
    }

    // A skeleton at the screen centre drawn by a camera that maps one unit to one pixel.
    kelp::SkeletonAnimation* skeleton(kelp::Transform* parent = nullptr) {
        if (kelp::Camera::allCameras().empty()) {
            auto camObj = kelp::Quarl::Create("Cam");
            camObj->transform()->setPosition({0, 0, -10});
            auto* cam = camObj->AddComponent<kelp::Camera>();
            cam->setOrthographicSize(360);
            cam->backgroundColor = kelp::Color{0, 0, 0, 1};
        }
        auto data = kelp::test::ToySkeleton(R"({
          "atlases": [{"name": "toy", "texture": "res/toy.png", "regions": {"body": [0, 0, 16, 16]}}],
          "bones": [{"name": "root"}],
          "slots": [{"name": "body", "bone": "root", "attachment": "body", "attachments": {"body": {"width": 40, "height": 40}}}],
          "animations": {"idle": {"bones": {"root": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 10}]}}}}
        })", 16, kelp::Color32{255, 0, 0, 255});
        auto q = kelp::Quarl::Create("Toy", parent);
        auto* anim = q->AddComponent<kelp::SkeletonAnimation>();
        anim->setSkeletonDataAsset(data);
        return anim;
    }
    bool logged(const std::string& line) const { return std::find(errors.begin(), errors.end(), line) != errors.end(); }

    std::vector<kelp::Ref<kelp::Shader>> shaders;
    kelp::Canvas* canvas = nullptr;
    std::vector<std::string> errors;
    int errorLog = 0;
};
