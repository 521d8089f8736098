/*
 * Moves a ball in two separate ways: a roll, which `Update` advances from a speed and a direction,
 * and a glide, which a tween drives through `MoveTo`. Setting the direction is what signals a
 * bounce: the subscription made in `PostLoad` calls `OnBounce`, which slows the ball and plays the
 * sound. Kicks and rebounds come from `OnEnterInteractionZone`, and rolling also needs the ball to
 * lie on a playing field. `Stop` ends both kinds of movement, and picking up, resting and saving
 * go through it or complete the glide.
 */
#include "game/toys/football.h"

#include <cmath>
#include <numbers>

#include "engine/content/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_time.h"
#include "engine/tweening/tween.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/surface.h"

namespace Vozira {
namespace {

/// A rolling or gliding ball asks for a new draw order only every few frames.
constexpr std::int64_t kFramesPerSort = 3;
/// Shorter directions count as none.
constexpr float kMinDirectionLength = 1e-5f;
/// How hard a kick can be for the inertia that gave it, in world units a frame.
constexpr float kKickPerInertia = 2;
/// How far a kick nudges a ball that lies off the pitch, in world units.
constexpr float kNudgeDistance = 0.4f;
/// World units, longer than any field, that a ball without friction rolls for.
constexpr float kFarthestRoll = 1000;

Vector2 Normalized(Vector2 direction) {
  const float length = glm::length(direction);
  // A direction too short to trust becomes zero instead of being divided by a length near zero.
  return length <= kMinDirectionLength ? Vector2{0, 0} : direction / length;
}

/// The side that a ball moving that way bounces off, for a bounce that no line decides.
Vector2 WallNormal(Vector2 direction) {
  // `atan2` gives -180 to 180 degrees; negative angles are shifted so that the quarters below can
  // be compared from 0 to 360.
  float degrees = std::atan2(direction.y, direction.x) * 180 / std::numbers::pi_v<float>;
  if (degrees < 0) degrees += 360;
  // Each normal points against the movement: a ball going right at 30 degrees meets a wall facing
  // left, {-1, 0}, and one going up at 100 degrees meets one facing down, {0, -1}.
  if (degrees < 45 || degrees >= 315) return {-1, 0};
  if (degrees < 135) return {0, -1};
  if (degrees < 225) return {1, 0};
  return {0, 1};
}

}  // namespace

void Football::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_draggable", _draggable).Required();
  fields.Add("_snapper", _snapper);
  fields.Add("_handHeld", _handHeld);
  fields.Add("_interactionZone", _interactionZone);
  fields.Add("_objectStateController", _objectStateController);
  fields.Add("_spriteRenderer", _spriteRenderer).Required();
  fields.Add("_minSpeed", _minSpeed);
  fields.Add("_maxSpeed", _maxSpeed);
  fields.Add("_bounciness", _bounciness);
  fields.Add("_friction", _friction);
  fields.Add("_bounceAudio", _bounceAudio);
  fields.Add("_surfaceType", _surfaceType).Required();
  fields.Add("_inertiaEffectReceiver", _inertiaEffectReceiver);
  fields.Add("_specificFootballZones", _specificFootballZones);
}

std::unique_ptr<ObjectInit> Football::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<FootballInit>(*this, args);
}

// The comparison given to `_direction` calls no two values equal, so a second kick in the same
// direction is still announced.
FootballInit::FootballInit(Football& ball, const ObjectInitArgs& args)
    : ObjectInit(args), _ball(ball), _direction(Vector2{0, 0}, [](const Vector2&, const Vector2&) { return false; }) {
  ball._draggable.Initialize(*this);
  ball._handHeld.Initialize(*this);
  ball._snapper.Initialize(*this);
  ball._interactionZone.Initialize(*this);
  ball._objectStateController.Initialize(*this);
  _bounceSound = LazySound(audio(), transform(), ball._bounceAudio);
}

void FootballInit::OfferProperties(PropertyQuery& query) {
  query.Offer(_ball._snapper);
  query.Offer(_ball._handHeld);
  query.Offer(_ball._objectStateController);
  // The ball offers itself rather than the inner draggable, so that a pick-up passes through
  // `TryToPickUp` and ends the movement.
  query.Offer(static_cast<IDraggable&>(*this));
  query.Offer(static_cast<IInteractionZone&>(*this));
  query.Offer(static_cast<IBoundFor&>(*this));
  query.Offer(static_cast<IFinishesForSave&>(*this));
  ObjectInit::OfferProperties(query);
}

void FootballInit::SetStateFromSave(const ISaveData& record, const RestoreContext&) {
  record.As<FootballSaveData>().baseSaveData.ApplyPosition(*this);
}

void FootballInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _ball._draggable.PostLoad(commonArgs);
  _ball._snapper.PostLoad(commonArgs);
  _ball._handHeld.PostLoad(commonArgs);
  _ball._objectStateController.PostLoadInit(
      *this, {&_ball._draggable, &_ball._snapper, &_ball._handHeld, &_ball._interactionZone});
  _direction.Subscribe(tracker(), [this](Vector2 newDirection) { OnBounce(newDirection); });
  ObjectInit::PostLoad(commonArgs);
}

SaveDataPtr FootballInit::CreateSaveData() const {
  auto record = std::make_shared<FootballSaveData>();
  record->baseSaveData = CreateBaseSaveData();
  return record;
}

void FootballInit::SnapToSurface_FromSurfaceOnly(ISurface& surface) {
  ObjectInit::SnapToSurface_FromSurfaceOnly(surface);
  // Only this sets the flag, and only `TryToPickUp` clears it.
  if (surface.getSurfaceTypes().contains(_ball._surfaceType)) _isSnappedToPlayingField = true;
}

bool FootballInit::TryToPickUp(const Ray& ray, bool isImmediately) {
  // Without this, a running glide would go on moving the ball while it is dragged.
  Stop();
  _isSnappedToPlayingField = false;
  return _ball._draggable.TryToPickUp(ray, isImmediately);
}

bool FootballInit::IsPlayable() const { return _ball._draggable.IsInteractable() && _isSnappedToPlayingField; }

void FootballInit::Stop() {
  _speed = 0;
  _movementTween.Kill();
  _movementTween = {};
}

void FootballInit::OnBounce(Vector2 newDirection) {
  // Rightwards is -1: the rolling look turns the other way round.
  _xDirectionSign = newDirection.x > 0 ? -1 : newDirection.x < 0 ? 1 : -1;
  // Runs for a kick as well, but there `SetDirectionAndSpeed` overwrites the result.
  _speed *= _ball._bounciness;
  _bounceSound.PlayOnce();
}

void FootballInit::SetDirectionAndSpeed(Vector2 direction, float normalizedSpeed) {
  // The direction goes first, since setting it calls `OnBounce`, which scales the speed. With the
  // default speeds 2 and 5, a kick of 0.5 gives 3.5; in the other order it would drop to 2.8.
  _direction.Set(Normalized(direction));
  _speed = _ball._minSpeed + std::clamp(normalizedSpeed, 0.f, 1.f) * (_ball._maxSpeed - _ball._minSpeed);
}

void FootballInit::Update() {
  if (_speed <= 0 || !IsPlayable()) return;
  const float deltaTime = Time::deltaTime();
  _speed -= deltaTime * _ball._friction;
  if (_speed <= 0) {
    Stop();
    return RestInSightOnceDrawn(*this);
  }

  const Vector3 position = this->position();
  const Vector2 bottom = sortingData().bottomOffset;
  const Vector2 step = _direction.value() * (_speed * deltaTime);
  // It rolls on what it lies on, and comes to rest at its edge: beyond, nothing would hold it, on no storey.
  const ISurface* surface = IsSnappedToSurface();
  // The bottom of the ball after the step. It is tested before anything moves, so a ball that
  // would leave stops where it still has ground.
  const Vector2 foot = Vector2(position) + step + bottom;
  // Looked up from where the ball is now, not from where it is going, so that it stays within the
  // walls of its present room. Without walls only the surface limits it.
  const Option<Walls> walls = commonArgs().floorManager.WallsAt(Vector2(position) + bottom);
  if (!surface || !surface->cachedCollider().OverlapPoint(foot) ||
      (walls && (foot.x < walls->left || foot.x > walls->right))) {
    // Where it stops, it shows, and hides nothing behind it.
    Stop();
    return RestInSightOnceDrawn(*this);
  }
  // Signed so that the first corner is the trailing edge and the second the leading one. Going
  // right from x = 10 with width 1, step 0.1 and no bottom offset, they lie at 9.5 and 10.7; going
  // left, at 10.5 and 9.3.
  const float halfWidth = static_cast<float>(_xDirectionSign) * sortingData().size.x / 2;
  _rectMin = {position.x + bottom.x + halfWidth, position.y + bottom.y};
  _ball._inertiaEffectReceiver.ApplyEffect(step, _xDirectionSign, true, false);
  transform().SetPosition(position + Vector3(step, 0));
  SetSortingPosition(Vector2(position) + step + bottom, false);
  _rectMax = {position.x + 2 * step.x + bottom.x - halfWidth, position.y + 2 * step.y + bottom.y};
  PushSortRequestNow();
  // Pushed last, so that listeners find the new position and both corners in place.
  _onMovementUpdate.Push(Handle<FootballInit>(*this));
}

void FootballInit::PushSortRequestNow() {
  if (Time::frameCount() % kFramesPerSort == 0) commonArgs().sortingEventHandler.onSort.Push();
}

TweenHandle FootballInit::TweenToPosition(Vector2 target, float duration) {
  const Vector2 start = position();
  const float towardsLeft = glm::dot(target - start, Vector2{-1, 0});
  // The same signs as in `OnBounce`, 1 for left and -1 for right, except that a vertical glide
  // gives 0.
  _xDirectionSign = towardsLeft > 0 ? 1 : towardsLeft < 0 ? -1 : 0;
  _glideTarget = target;
  _movementTween =
      TweenValue(
          lifetime(), [this] { return Vector2(position()); }, [this](Vector2 next) { MoveTo(next); }, target, duration)
          .SetEase(Ease::InOutQuad);
  return _movementTween;
}

// Shared by the glide and by the jumps to a resting place. It keeps the depth, and leaves the
// swept corners and `_onMovementUpdate` alone, as those belong to rolling.
void FootballInit::MoveTo(Vector2 next) {
  const Vector3 before = position();
  _ball._inertiaEffectReceiver.ApplyEffect(Vector2(before) - next, _xDirectionSign, true, false);
  transform().SetPosition({next, before.z});
  SetSortingPosition(next + sortingData().bottomOffset, false);
  PushSortRequestNow();
}

void FootballInit::ComeToRestAt(Vector2 target) {
  // Ends a glide first, or its next step would carry the ball away from the target again.
  Stop();
  MoveTo(target);
  RestInSightOnceDrawn(*this, true);
}

Vector2 FootballInit::WayStillToGo() const {
  if (isGliding()) return _glideTarget - Vector2(position());
  if (_speed <= 0 || !IsPlayable()) return {0, 0};
  // It loses the friction each second, so it rolls on for speed² / (2 friction); without friction, to the end of what
  // it rolls on.
  const float friction = _ball._friction;
  // At speed 4 and friction 1 that is 16 / 2 = 8 units. The path is taken as straight, with no
  // bounce foreseen.
  const float distance = friction > 0 ? _speed * _speed / (2 * friction) : kFarthestRoll;
  const Vector2 foot = Vector2(position()) + sortingData().bottomOffset;
  const Reach reach = ReachOf(*this, commonArgs().floorManager);
  // Reach is measured for the bottom of the ball, so the bottom is also what gets subtracted to
  // leave a plain offset.
  return reach.Nearest(foot + _direction.value() * distance) - foot;
}

void FootballInit::FinishForSave() {
  if (isGliding()) {
    _movementTween.Complete();
    return RestInSightOnceDrawn(*this, true);
  }
  if (_speed <= 0 || !IsPlayable()) return;
  // Must be read before `Stop`, which zeroes the speed and would make the way {0, 0}.
  const Vector2 way = WayStillToGo();
  Stop();
  MoveTo(Vector2(position()) + way);
  RestInSightOnceDrawn(*this);
}

Task<> FootballInit::FadeVisualsAlphaTo(float targetAlpha, float duration) {
  co_await TweenAlpha(*_ball._spriteRenderer, targetAlpha, duration);
}

void FootballInit::OnEnterInteractionZone(ObjectInit& other) {
  _ball._interactionZone.OnEnterInteractionZone(other);
  IDraggable* otherDraggable = other.GetProperty<IDraggable>();
  if (!otherDraggable) return;
  // Something lying on another kind of surface doesn't touch the ball. Something on no surface at
  // all passes.
  if (const ISurface* surface = other.IsSnappedToSurface();
      surface && !surface->getSurfaceTypes().contains(_ball._surfaceType)) {
    return;
  }
  if (const auto* snapper = other.GetProperty<ICustomSnapper>(); snapper && snapper->IsSnapped()) return;

  // The kicker is whatever is being dragged: the other object itself, or else the character that
  // holds it in hand.
  IDraggable* kicker = otherDraggable->IsDragged() ? otherDraggable : nullptr;
  if (!kicker) {
    if (const auto* handHeld = other.GetProperty<IHandHeld>()) {
      if (Option<HandHeldSnapData> hand = handHeld->IsSnapped(); hand && hand->character) {
        IDraggable* carrier = hand->character->GetInit().GetProperty<IDraggable>();
        if (carrier && carrier->IsDragged()) kicker = carrier;
      }
    }
  }

  if (kicker && IsPlayable()) {
    const Vector2 inertia = kicker->inertia();
    // At the default speeds an inertia of length 0.25 gives 0.5 and so speed 3.5; from 0.5 upwards
    // the kick is at its strongest.
    SetDirectionAndSpeed(inertia, kKickPerInertia * glm::length(inertia));
  } else if (kicker && !_isSnappedToPlayingField && IsSnappedToSurface() && _ball._draggable.IsInteractable()) {
    // Off the playing field the ball is only pushed sideways. Inertia without a leftward part
    // pushes it right.
    const float side = kicker->inertia().x < 0 ? -1.f : 1.f;
    _ball._draggable.PushAside(side * kNudgeDistance);
    // Played by hand, because no direction is set here and `OnBounce` doesn't run.
    _bounceSound.PlayOnce();
  } else if (!kicker && _speed > 0 && IsPlayable()) {
    const Vector2 direction = _direction.value();
    const Vector2 normal = WallNormal(direction);
    // Mirrors the direction: (0.8, 0.6) against {-1, 0} becomes (-0.8, 0.6). The length stays the
    // same, so it needs no normalizing, and `OnBounce` takes off the speed.
    _direction.Set(direction - 2 * glm::dot(direction, normal) * normal);
  }
}

}  // namespace Vozira
