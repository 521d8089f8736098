#pragma once

#include "game/actions/triggered_action.h"
#include "game/objects/property.h"

namespace Quillkit {
class SwayTweenManagerV2;
}

namespace Vozira {

class ObjectForwarder;
class SnapperHolderForwarder;

/// A liquid container, as a blender sees it.
class IDrinkReceiver : public virtual IProperty {
 public:
  /// The layers that it holds, from none to three.
  virtual int drinkCount() const = 0;
  /// One frame's flow from a source that holds `amount` of one drink, in full containers; `speed` is in those each
  /// second. Gives what is left in the source. When that is still `amount`, the receiver has not changed either.
  virtual float TakeDrink(Color color, float amount, float speed) = 0;
};

/// A blender's work: pours each food in a holder into a container as a drink of its colour, and then destroys it.
class TurnSnappedItemIntoLiquid final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override;

 private:
  Task<> PlayAction(ActionRun run) override;
  /// Until nothing more flows, or the food is gone.
  Task<> Pour(Handle<ObjectInit> food, Color color, ActionRun run) const;
  IDrinkReceiver& receiver() const;
  void ResetProgress() const;

  Handle<SnapperHolderForwarder> _sourceSnapperHolder;
  Handle<ObjectForwarder> _targetLiquidContainer;
  Handle<SwayTweenManagerV2> _applyProgressTween;  ///< May be empty.
  float _conversionRate = 0.1f;                    ///< Full containers in each second.
};

}  // namespace Vozira
