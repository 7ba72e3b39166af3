/*
 * Keeps one clip playing on the object and turns frame time into a pose and event calls. The Play
 * overloads end in the one taking a clip ref, which sets playing_ and elapsed_; OnFrame then
 * advances elapsed_, samples the clip and hands the covered time span to FireEvents. elapsed_
 * counts on without wrapping, so a span can cross a loop end.
 */
#include "platform/render/Animation.h"

#include <cmath>

#include "platform/base/EngineModule.h"
#include "platform/base/Errors.h"
#include "platform/base/Time.h"
#include "platform/scene/Transform.h"

namespace sf {

SF_REGISTER(Animation, type) {
    type.Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("speed", &Animation::speed)
        .Order(1000);
    type.Operation("Play", static_cast<bool (Animation::*)()>(&Animation::Play))
        .Operation("Stop", &Animation::Stop);
}

bool Animation::Play() {
    return Play(clip);
}

bool Animation::Play(std::string_view clipName) {
    // The default clip is tried first, so it wins over an entry of clips with the same name.
    if (clip && clip->assetName() == clipName)
        return Play(clip);
    for (const AssetRef<AnimationClip>& candidate : clips) {
        if (candidate && candidate->assetName() == clipName)
            return Play(candidate);
    }
    return false;
}

bool Animation::Play(const AssetRef<AnimationClip>& clipToPlay) {
    // A null ref leaves the current clip playing.
    if (!clipToPlay)
        return false;
    playing_ = clipToPlay;
    elapsed_ = 0.0f;
    playing_->Sample(transform(), 0.0f);
    return true;
}

void Animation::Stop() {
    playing_.reset();
}

void Animation::OnStart() {
    // A clip started before this hook is not restarted.
    if (playAutomatically && !playing_)
        Play();
}

void Animation::OnFrame() {
    if (!playing_)
        return;
    // Keep the clip alive through the events, which may stop or replace it.
    const AssetRef<AnimationClip> current = playing_;
    const float before = elapsed_;
    elapsed_ += EngineModule<Time>::Get().deltaTime() * speed;
    current->Sample(transform(), current->WrapTime(elapsed_));
    FireEvents(before, elapsed_);
    // Checked after the events: if one of them started another clip, or this one anew (elapsed_
    // back at 0), playback goes on.
    if (playing_ == current && current->wrap == AnimationClip::Wrap::Once && elapsed_ >= current->length) {
        playing_.reset();
    }
}

void Animation::FireEvents(float from, float to) {
    const AssetRef<AnimationClip> current = playing_;
    // A length of 0 would keep the loop below from advancing; a paused or backward step fires
    // nothing.
    if (current->events.empty() || current->length <= 0.0f || to <= from)
        return;
    const bool repeats = current->wrap == AnimationClip::Wrap::Loop;
    // Events at time t fire when playback crosses t (from < t <= to), once per loop.
    const float start = repeats ? from - std::fmod(from, current->length) : 0.0f;
    // With length 2, from 3.9 and to 4.1, start is 2; an event at 0.05 misses at 2.05 and fires in
    // the next cycle at 4.05.
    for (float cycle = start; cycle <= to; cycle += current->length) {
        for (const AnimationClip::Event& event : current->events) {
            const float at = cycle + event.time;
            if (at > from && at <= to) {
                for (const auto& component : sceneObject().components()) {
                    if (component->GetType().FindOperation(event.operation) != nullptr) {
                        CallGuarded("animation event", [&] { component->CallOperation(event.operation); });
                    }
                }
            }
        }
        if (!repeats)
            break;
    }
}

}  // namespace sf
