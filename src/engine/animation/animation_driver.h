#pragma once

#include <string>
#include <vector>

#include "core/intrusive_list.h"
#include "engine/animation/pose_mixer.h"
#include "engine/scene/component.h"

namespace Engine {

/// What clip players and animators have in common: a turn in each frame for as long as they have something to do.
class AnimationDriver : public Component, public ICustomValidation, public ListNode<AnimationDriver> {
 protected:
  /// Plays on for a while. True if it needs the next frame too.
  virtual bool Advance(float seconds) = 0;
  /// Asks for the next turn. A driver that is switched off gets none.
  void Wake();

  /// Notes the events that playing passes, in seconds of the clip.
  void PassEvents(const AnimationClip& clip, double from, double to) { clip.CollectEvents(from, to, _passedEvents); }
  void SendPassedEvents();

  PoseMixer& mixer() { return _mixer; }

 private:
  friend class AnimationSystem;

  PoseMixer _mixer;
  std::vector<std::string> _passedEvents;
};

}  // namespace Engine
