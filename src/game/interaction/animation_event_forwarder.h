#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"
#include "reactive/subject2.h"

namespace Vozira {

/// Turns the "Play" events of an animation clip into a stream.
class AnimationEventForwarder final : public Component, public IAnimationEventListener {
 public:
  IRxObservable2<> onEventHappened() const { return _onEventHappened; }
  void Play() { _onEventHappened.Push(); }

  void OnAnimationEvent(std::string_view name) override {
    if (name == "Play") Play();
  }

 private:
  Subject2<> _onEventHappened;
};

}  // namespace Vozira
