#pragma once

#include <memory>

#include "engine/content/validation.h"
#include "game/actions/triggered_actions.h"
#include "game/interaction/snap/forwarding_snapper_holder.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/object_init.h"

namespace Vozira {

class MoveCurveAnimation;

/// A hoop that catches a ball dropped onto it, throws it along a high arc through its ring, and lets it fall below.
class BasketballGame final : public InteractableObjectBase, public ICustomValidation {
 public:
  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class BasketballGameInit;

  Handle<TriggerForwarder> _forwarder;
  SnapperHolder _snapperHolder;  ///< Its snap animation is the flight, and names where it ends.
  TriggeredActions _actionsOnSnap;
};

/// The running side of a hoop. What flies through it is never kept in it for long, so it remembers nothing.
class BasketballGameInit final : public ObjectInit, public ForwardingSnapperHolder {
 public:
  BasketballGameInit(BasketballGame& hoop, const ObjectInitArgs& args);

  void OfferProperties(PropertyQuery& query) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  void SnapSomethingOnIt(const HolderData& holderData, bool isImmediately, CanSnap proof) override;

 private:
  ICustomSnapperHolder& innerHolder() const override { return _hoop._snapperHolder; }
  /// Along the arc to the end point; once there, the ball leaves the hoop and falls.
  static AnimationDispose Fly(Transform& ball, const MoveCurveAnimation& flight, bool isImmediately,
                              Handle<ICustomSnapper> snapper);

  BasketballGame& _hoop;
};

}  // namespace Vozira
