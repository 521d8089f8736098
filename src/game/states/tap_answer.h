#pragma once

#include "game/actions/triggered_actions.h"
#include "game/objects/capabilities/traits.h"
#include "game/objects/serialized_interactable.h"

namespace Vozira {

/// Lets large furniture answer a tap with its "actions", as a bed's quilt bounces, while a touch on it still scrolls
/// the view: {"actions": […]}.
class TapAnswer final : public ISerializedInteractable, public ISceneTappable {
 public:
  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;

  void Tapped() override { _actions.Start(commonArgs()); }

 private:
  TriggeredActions _actions;
};

}  // namespace Vozira
