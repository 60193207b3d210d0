// Script binding of SkeletonRenderer and SkeletonAnimation (Engine.SkeletonRenderer,
// Engine.SkeletonAnimation).
#include "engine/skeleton/Skeleton_lua.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace kelp::lua {
namespace {

// False also when the component has no state, so a script can't tell missing data from an
// animation the skeleton lacks.
bool setAnimation(SkeletonAnimation& s, int trackIndex, const std::string& name, bool loop) {
    AnimationState* st = s.state();
    return st && st->SetAnimation(trackIndex, name, loop);
}

// Returns a copy of the name, so the script's string doesn't depend on the track entry. A missing
// state and a track without an entry both give an empty string.
std::string currentAnimation(SkeletonAnimation& s, int trackIndex) {
    const AnimationState* st = s.state();
    const AnimationState::TrackEntry* t = st ? st->GetCurrent(trackIndex) : nullptr;
    return t ? t->animation->name : std::string();
}

// Without a state there is no track to stop, so the call does nothing.
void clearTrack(SkeletonAnimation& s, int trackIndex) {
    if (AnimationState* st = s.state()) st->ClearTrack(trackIndex);
}

} // namespace

void BindSkeletonRenderer(State& state) {
    using S = SkeletonRenderer;
    // Scripts may change the tint but only read the material, which comes from the skeleton data.
    Class<S>(state, "Engine.SkeletonRenderer", "Draws a skeleton's slots with its atlas material or its override.")
        .field<&S::color>("color", "Tint of every slot.")
        .readonly<&S::atlasMaterial>("atlasMaterial", "Primary material of the first atlas, or nil.");
}

void BindSkeletonAnimation(State& state) {
    using S = SkeletonAnimation;
    // The methods are the free functions above, which fetch the state on each call. Scripts never
    // hold the AnimationState itself, which setSkeletonDataAsset replaces whenever data is
    // assigned.
    Class<S>(state, "Engine.SkeletonAnimation", "A skeleton renderer playing animations on tracks, on the game clock.")
        .field<&S::timeScale>("timeScale", "Speed of its animations (1: as keyed).")
        .field<&S::animationName>("animationName", "Animation set on track 0 when it starts.")
        .field<&S::loop>("loop", "Whether the start animation loops.")
        .method<&setAnimation>("SetAnimation",
                               "SetAnimation(trackIndex, name, loop): restarts the track with that animation; false when "
                               "the skeleton lacks it.")
        .method<&currentAnimation>("GetCurrent", "GetCurrent(trackIndex): name of the animation on the track, or \"\".")
        .method<&clearTrack>("ClearTrack", "ClearTrack(trackIndex): stops the track.");
}

} // namespace kelp::lua
