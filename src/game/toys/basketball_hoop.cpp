/*
 * Catches a ball, flies it along a curve and drops it at the far end. The content object declares
 * the parts and creates the running side, which stands in front of the inner snapper holder and
 * hands it `Fly` as the movement to use for a snap. The flight's own completion then unsnaps the
 * ball and makes it fall, so nothing else has to release it.
 */
#include "game/toys/basketball_hoop.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/tweening/tween.h"
#include "game/interaction/placement/simple_animations.h"
#include "game/interaction/quad_bezier.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/temporary_parent.h"

namespace Vozira {
namespace {

/// Of the way from where the ball is caught to the ring, at which the arc is highest.
constexpr float kPeakShare = 0.9f;
/// World units above the ring.
constexpr float kPeakHeight = 3;

}  // namespace

void BasketballGame::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_forwarder", _forwarder);
  fields.Add("_snapperHolder", _snapperHolder).Required();
  fields.Add("_actionsOnSnap", _actionsOnSnap);
}

std::vector<CustomError> BasketballGame::Validate() const {
  // `SnapSomethingOnIt` makes the same cast at run time. With another animation type it moves
  // nothing, and the release at the flight's end never comes.
  if (dynamic_cast<const MoveCurveAnimation*>(&_snapperHolder.snapAnimation())) return {};
  return {{"Snap animation should be of type MoveCurveAnimation"}};
}

std::unique_ptr<ObjectInit> BasketballGame::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<BasketballGameInit>(*this, args);
}

BasketballGameInit::BasketballGameInit(BasketballGame& hoop, const ObjectInitArgs& args)
    : ObjectInit(args), _hoop(hoop) {
  hoop._snapperHolder.Initialize(*this);
  // The hoop keeps no record of what flies through it, so a ball in flight is saved where it is in the house.
  Entity& basket = hoop._snapperHolder.snapTransform().entity();
  if (!basket.GetComponent<TemporaryParent>()) basket.AddComponent<TemporaryParent>();
  hoop._actionsOnSnap.Initialize(*this);
}

void BasketballGameInit::OfferProperties(PropertyQuery& query) {
  // Offers this object rather than the inner holder, so that a snap arrives at `SnapSomethingOnIt`
  // and gets the flight.
  query.Offer(static_cast<ICustomSnapperHolder&>(*this));
  ObjectInit::OfferProperties(query);
}

void BasketballGameInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _hoop._snapperHolder.PostLoad(commonArgs);
  ObjectInit::PostLoad(commonArgs);
}

void BasketballGameInit::SnapSomethingOnIt(const HolderData& holderData, bool isImmediately, CanSnap) {
  SnapperHolder& holder = _hoop._snapperHolder;
  const auto* flight = dynamic_cast<const MoveCurveAnimation*>(&holder.snapAnimation());
  Handle<ObjectInit> ball = holderData.snapperObject;
  holder.SnapWithOwnAnimation(holderData, isImmediately, [&](Transform& transform) -> AnimationDispose {
    if (!flight) return NothingToStop;
    return Fly(transform, *flight, isImmediately, holderData.snapper);
  });
  if (ball) {
    // The draw order is taken from where the flight ends, not from where the ball is now, and is
    // set once for the whole flight.
    const Vector3 end =
        holder.snapAnimation().GetFinalPosition(holder.snapTransform().position(), {0, 0, 0}, transform());
    ball->SetSortingPosition(Vector2(end) + ball->sortingData().bottomOffset, true);
  }
  _hoop._actionsOnSnap.Start(commonArgs(), {.isImmediate = isImmediately});
}

AnimationDispose BasketballGameInit::Fly(Transform& ball, const MoveCurveAnimation& flight, bool isImmediately,
                                         Handle<ICustomSnapper> snapper) {
  const Vector3 start = ball.position();
  const Vector3 end = flight.endPoint().position();
  // Middle point of the curve. Its height depends on the end alone: from (0, 0) to (10, 5) it is x
  // = 0.9 * 10 = 9 and y = 5 + 3 = 8.
  Vector3 peak = start + kPeakShare * (end - start);
  peak.y = end.y + kPeakHeight;
  // The end point is read again at each step, so the flight follows a hoop that moves, while start
  // and middle point stay fixed. If the end point is gone, the ball's own position stands in for
  // it. Depth runs ahead of the curve: at share 0.25 half of it is covered, from 0.5 on all of it.
  const auto step = [&ball, start, peak, endPoint = Handle<Transform>(flight.endPoint())](float share) {
    const Vector3 target = endPoint ? endPoint->position() : ball.position();
    Vector3 point = Helpers::QuadBezier(share, start, peak, target);
    // The ball reaches the ring's depth halfway, so that it passes in front of the back of the ring.
    point.z = start.z + std::clamp(2 * share, 0.f, 1.f) * (target.z - start.z);
    ball.SetPosition(point);
  };
  return Stopper(TweenRange(ball.lifetime(), 0.f, 1, isImmediately ? 0 : flight.duration(), step)
                     .SetEase(flight.ease())
                     .OnComplete([snapper] {
                       // The snapper may be gone by the time the flight ends.
                       if (!snapper) return;
                       // Unsnapping comes before the fall, so that the ball no longer belongs to
                       // the hoop when it starts to drop.
                       snapper->TryUnsnap(false);
                       if (auto* draggable = snapper->GetInit().GetProperty<IDraggable>()) draggable->Fall(false);
                     }));
}

}  // namespace Vozira
