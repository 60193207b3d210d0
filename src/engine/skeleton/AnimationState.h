// AnimationState: the animations playing on a skeleton, one per track. Each track keeps its own
// time; Apply poses the skeleton from its setup pose with every track in index order (a later
// track overrides what it keys). Setting an animation restarts it on its track at time 0; a
// looping one wraps, a one-shot one holds its last pose. Complete runs at each end of a loop
// and once at the end of a one-shot animation. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/Skeleton.h"

namespace kelp {

class AnimationState {
public:
    struct TrackEntry {
        const SkeletonAnimationData* animation = nullptr;
        bool loop = false;
        float time = 0;
        bool complete = false; // a one-shot animation reached its end
    };

    explicit AnimationState(Ref<SkeletonData> data) : m_data(std::move(data)) {}

    // False, with the engine error "Animation not found: NAME", when the skeleton lacks it.
    bool SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    void ClearTrack(int trackIndex);
    void ClearTracks() { m_tracks.clear(); }
    // None when the track plays nothing.
    const TrackEntry* GetCurrent(int trackIndex) const;

    void Update(float deltaTime);
    void Apply(Skeleton& skeleton) const;

    // (track, animation name) at each completion.
    std::function<void(int, const std::string&)> onComplete;

private:
    Ref<SkeletonData> m_data;
    std::vector<TrackEntry> m_tracks;
};

} // namespace kelp
