/*
 * Plays animations on numbered tracks and writes their combined pose into a skeleton. Update only
 * advances the clocks and reports completions; Apply only reads them and rebuilds the pose from
 * scratch, so it can be repeated without drifting. A track whose animation is null is idle and is
 * passed over by both.
 */
#include "engine/skeleton/AnimationState.h"

#include <cmath>

#include "engine/core/Log.h"

namespace kelp {

bool AnimationState::SetAnimation(int trackIndex, std::string_view name, bool loop) {
    // The lookup comes before any change, so an unknown name leaves the track playing what it had.
    const SkeletonAnimationData* anim = m_data->FindAnimation(name);
    if (!anim) {
        Log::Error("Animation not found: " + std::string(name));
        return false;
    }
    if (trackIndex < 0) trackIndex = 0;
    // Setting track 3 on an empty state creates tracks 0 to 3, with 0 to 2 idle.
    if (static_cast<size_t>(trackIndex) >= m_tracks.size()) m_tracks.resize(static_cast<size_t>(trackIndex) + 1);
    m_tracks[static_cast<size_t>(trackIndex)] = {anim, loop, 0, false};
    return true;
}

void AnimationState::ClearTrack(int trackIndex) {
    if (trackIndex >= 0 && static_cast<size_t>(trackIndex) < m_tracks.size()) m_tracks[static_cast<size_t>(trackIndex)] = {};
}

const AnimationState::TrackEntry* AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= m_tracks.size()) return nullptr;
    const TrackEntry& t = m_tracks[static_cast<size_t>(trackIndex)];
    return t.animation ? &t : nullptr;
}

void AnimationState::Update(float dt) {
    // The callback below may add or clear tracks, so the size is read again on each pass and the
    // entry reference is not used after the call.
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        TrackEntry& t = m_tracks[i];
        // Written as a negation so that a NaN step is skipped along with zero and negative ones.
        if (!t.animation || t.complete || !(dt > 0)) continue;
        const float duration = t.animation->duration;
        t.time += dt;
        if (t.time < duration) continue;
        if (!t.loop) {
            t.time = duration;
            t.complete = true;
        } else {
            // Keeps the overshoot: with a duration of 2, time 2.25 wraps to 0.25. A zero duration
            // would make fmod return NaN, so time stays at 0.
            t.time = duration > 0 ? std::fmod(t.time, duration) : 0;
        }
        // The callback may set another animation on this track: copy the name first.
        const std::string name = t.animation->name;
        if (onComplete) onComplete(static_cast<int>(i), name);
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Timelines write only what they key, so without the reset other bones and slots would keep
    // values from an earlier pose.
    skeleton.SetToSetupPose();
    const auto& setupBones = skeleton.data().bones();
    float v[4];
    for (const TrackEntry& t : m_tracks) {
        if (!t.animation) continue;
        for (const Timeline& tl : t.animation->timelines) {
            tl.Sample(t.time, v);
            const size_t i = static_cast<size_t>(tl.target);
            switch (tl.kind) {
            case Timeline::Kind::Rotate:
                // Offsets start from the setup value, not the current one, so tracks replace each
                // other rather than add up: setup 30 with offsets 10 and then 20 ends at 50.
                skeleton.bones()[i].rotation = setupBones[i].rotation + v[0];
                break;
            case Timeline::Kind::Translate:
                skeleton.bones()[i].x = setupBones[i].x + v[0];
                skeleton.bones()[i].y = setupBones[i].y + v[1];
                break;
            case Timeline::Kind::Scale:
                skeleton.bones()[i].scaleX = setupBones[i].scaleX * v[0];
                skeleton.bones()[i].scaleY = setupBones[i].scaleY * v[1];
                break;
            case Timeline::Kind::Attachment:
                skeleton.slots()[i].attachment = static_cast<int>(v[0]);
                break;
            case Timeline::Kind::Color:
                skeleton.slots()[i].color = {v[0], v[1], v[2], v[3]};
                break;
            }
        }
    }
    skeleton.UpdateWorldTransform();
}

} // namespace kelp
