// UIEffectIns: the UI effect operations. They give UI graphics, renderers and skeletons a private
// material of an effect shader (from the shader cache) and set its properties: gray tone, stencil
// mask, skeleton outline. Stateless but for the two materials each skeleton keeps (atlas and
// effect material, in a world state). Main thread only.
//
// Gray for widgets and windows (C++ callers):
//   UIEffectIns::SetGray(graphic, true, 1);           // full gray, gives the effect material once
//   UIEffectIns::SetGray(graphic, false, 1);          // gray off; a graphic never grayed is untouched
//   UIEffectIns::SetGrayInChildren(quarl, on, power); // the same for every graphic of a subtree,
//                                                     // inactive ones included
// The graphic keeps the effect material after gray is off, so a stencil mask on it stays.
//
// A missing shader logs "Not find shader:<path>"; a UI graphic then falls back to its default
// material, skeletons are left as they are. None where a graphic or renderer is required throws
// std::invalid_argument.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace kelp {
class Graphic;
class Material;
class Quarl;
class Renderer;
class SkeletonRenderer;
} // namespace kelp

namespace Framework {

class UIEffectIns {
public:
    UIEffectIns() = delete;

    static constexpr const char* kUIEffectShader = "UI/UIEffect";
    static constexpr const char* kSinewShader = "Sinew/Skeleton";
    static constexpr const char* kSinewOutlineShader = "Sinew/Outline/Skeleton";
    static constexpr const char* kToneGray = "TONE_GRAY";
    static constexpr const char* kTonePower = "_TonePower";
    static constexpr const char* kStencilComp = "_StencilComp";
    static constexpr const char* kStencilRef = "_StencilRef";
    static constexpr const char* kStencilOp = "_StencilOp";
    // Mask off: compare Always (8), reference 0, operation Keep (0).
    static constexpr float kMaskOffComp = 8, kMaskOffRef = 0, kMaskOffOp = 0;

    // A new private material of the cached shader, or none (logged) when the shader is unknown.
    static kelp::Ref<kelp::Material> GetMaterial(const std::string& shaderPath);
    // The graphic's material, first converted to that shader (properties copied) when it has
    // another one. None when the shader is unknown.
    static kelp::Material* GetMaterial(const std::string& shaderPath, kelp::Graphic* graphic);

    // UI graphics.
    static void SetGrayEffect(kelp::Graphic* graphic, bool enabled, float power);
    static void SetMaskEffect(kelp::Graphic* graphic, float stencilComp, float stencilRef, float stencilOp);
    // Gray and mask off, when the graphic has the effect material.
    static void ResetUIMaterial(kelp::Graphic* graphic);
    // Mask off, when the graphic has the effect material.
    static void ResetUIMask(kelp::Graphic* graphic);
    // Whether the graphic's material is the effect material (its name ends with "UI/UIEffect").
    static bool HasEffectMaterial(const kelp::Graphic* graphic);

    // Gray that leaves graphics without the effect material alone when turning it off: widgets
    // and the Script API use these.
    static void SetGray(kelp::Graphic* graphic, bool enable, float power);
    static void SetGrayInChildren(kelp::Quarl* root, bool enable, float power);

    // Particle and other renderers: a private copy named "<name>(Clone)" carries the stencil.
    static void SetParticleMask(kelp::Renderer* renderer, float stencilComp, float stencilRef, float stencilOp);
    static void ResetParticleMaterial(kelp::Renderer* renderer);

    // Skeletons: drawn with an effect material through the renderer's material override map.
    // None does nothing; a renderer without skeleton data or atlas throws std::invalid_argument.
    static void SetSinewOutline(kelp::SkeletonRenderer* renderer, bool outline, kelp::Color color, float outlineWidth);
    static void SetSinewGray(kelp::SkeletonRenderer* renderer, bool gray, float power);
    static void SetSinewMask(kelp::SkeletonRenderer* renderer, float stencilComp, float stencilRef, float stencilOp);
    static void ResetSinewMaterial(kelp::SkeletonRenderer* renderer);
    static void ResetSinewMask(kelp::SkeletonRenderer* renderer);
    // The renderer's remembered effect material ("Sinew/Skeleton"), or none before the first
    // gray or mask call.
    static kelp::Material* SinewEffectMaterial(const kelp::SkeletonRenderer* renderer);
};

} // namespace Framework
