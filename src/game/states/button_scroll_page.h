#pragma once

#include "engine/scene/component.h"
#include "game/actions/triggered_actions.h"
#include "toolkit/toggles/state_toggle.h"

namespace Vozira {

/// One page of a `ButtonScroll`.
class ButtonScrollPage final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnUpdate() override { _isBecomingActive.Update(); }
  void Init(IAudioManager& audio) const;

  void Appearing(Transform& parent, const PostLoadInitCommonArgs& commonArgs);
  void Disappearing(Transform& parent, const PostLoadInitCommonArgs& commonArgs);
  /// Puts it away, and runs its disappearing actions immediately.
  void Disappeared(const PostLoadInitCommonArgs& commonArgs);

 private:
  void ShowUnder(Transform& parent, bool isBecomingActive);

  TriggeredActions _onStartToAppear;
  TriggeredActions _onStartToDisappear;
  StateToggleBool _isBecomingActive;
};

}  // namespace Vozira
