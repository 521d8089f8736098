#include "game/interaction/drag/fall_tween.h"

#include "core/math_exts.h"
#include "engine/content/fields.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_time.h"
#include "engine/tweening/tween.h"
#include "game/interaction/drag/drag_inertia.h"
#include "game/interaction/drag/drag_scale.h"
#include "game/interaction/drag/drag_settings.h"
#include "game/interaction/landing_search.h"
#include "game/objects/capabilities/edibles.h"
#include "game/objects/capabilities/surface.h"

namespace Vozira {
namespace {

/// A faster throw, in world units a frame, goes no further.
constexpr float kMaxThrow = 1;
/// A longer fall adds nothing more to a throw.
constexpr float kFullThrowFall = 1;
/// A bounce must rise this high to be heard when it comes down.
constexpr float kAudibleBounce = 0.1f;
/// What has landed from above stands on the very edge of a collider, where rounding decides what is inside.
constexpr float kFootDepth = 0.01f;
/// A slide that ends this far from the landing point has carried the object to a place that its landing did not look
/// at.
constexpr float kSlidOn = 0.01f;

/// Any surface will do for an object that lies on none.
bool IsOwnSurfaceAt(Vector2 point, const ObjectInit& object) {
  const Collider* found = Physics::OverlapPoint(point, MaskOf(kSurfaceLayer));
  const ISurface* surface = object.IsSnappedToSurface();
  return found && (!surface || &surface->cachedCollider() == found);
}

/// How far beyond its landing point a thrown object slides.
float ThrowLength(float thrown, float fallDistance, const FallDownSettings& settings) {
  return thrown * Lerp(settings.force(), std::min(fallDistance, kFullThrowFall), settings.friction());
}

}  // namespace

void FallTween::Describe(Fields& fields) { fields.Add("_maybeInertiaEffectReceiver", _maybeInertiaEffectReceiver); }

void FallTween::Start(Vector2 landing, const FallDownSettings& settings, Option<float> inertiaX) {
  Kill();
  _landing = landing;
  Transform* carrier = _owner.GetTransform().parent();
  _carrier = carrier ? Handle<Transform>(*carrier) : Handle<Transform>();
  if (carrier) _landingOnCarrier = carrier->InverseTransformPoint(Vector3(landing, carrier->position().z));
  const Vector2 from(_owner.GetTransform().position());
  StartSlide(from, settings, inertiaX);
  StartDrop(from, settings);
}

void FallTween::Kill() const {
  _slide.Kill();
  _drop.Kill();
}

void FallTween::Complete() const {
  // Whoever lands it at once places it where it comes down, as a save does; where a slide had carried it on, it comes
  // to rest there once, as at the end of a slide that runs its course, in sight and hiding nothing.
  const bool wasFalling = _slide.isActive() || _drop.isActive();
  _isCompleting = true;
  _slide.Complete();
  _drop.Complete();
  _isCompleting = false;
  if (wasFalling) RestWhereItSlid();
}

void FallTween::RestWhereItSlid() const {
  if (_isCompleting || isFalling()) return;
  const float slid = _owner.GetTransform().position().x - Drift().x - _landing.x;
  if (std::abs(slid) > kSlidOn) RestInSight(_owner.GetInit(), true);
}

void FallTween::StartSlide(Vector2 from, const FallDownSettings& settings, Option<float> inertiaX) {
  const float thrown = Clamp(inertiaX.GetOrElse(_inertia.inertia().x), -kMaxThrow, kMaxThrow);
  const float fallDistance = Distance(from, _landing);
  _slideDirection = SignAsInt(Approximately(from.x, _landing.x) ? thrown : _landing.x - from.x);

  const bool carriesOn = _slideDirection == SignAsInt(thrown);
  const float endX = carriesOn ? _landing.x + ThrowLength(thrown, fallDistance, settings) : _landing.x;
  const float seconds = (carriesOn ? std::abs(endX - from.x) : fallDistance) / settings.fallDownSpeedX();
  _slide = TweenRange(_owner.lifetime(), from.x, endX, seconds, [this](float x) { SlideTo(x); });
  _slide.SetEase(settings.fallDownCurveX()).OnComplete([this] {
    _inertia.ForgetMoves();
    RestWhereItSlid();
  });
}

Vector2 FallTween::Drift() const {
  return _carrier ? Vector2(_carrier->TransformPoint(_landingOnCarrier)) - _landing : Vector2(0);
}

void FallTween::SlideTo(float x) {
  if (!HasReachedLanding(x) || IsSupportedAt(x)) return RollTo(x);
  // One long step can overshoot the edge from short of the landing point, where there is nothing to rest on yet.
  if (!HasReachedLanding(_owner.GetTransform().position().x - Drift().x)) RollTo(_landing.x);
  _slide.Kill();
  _inertia.ForgetMoves();
  RestWhereItSlid();
}

bool FallTween::IsSupportedAt(float x) const {
  const ObjectInit& object = _owner.GetInit();
  const SortingData& box = object.sortingData();
  const float leadingEdge = x + static_cast<float>(_slideDirection) * box.size.x / 2;
  const Vector2 foot = Vector2(leadingEdge, _landing.y) + box.bottomOffset + Drift();
  return IsOwnSurfaceAt(foot, object) || IsOwnSurfaceAt(foot - Vector2(0, kFootDepth), object);
}

void FallTween::RollTo(float x) const {
  Transform& transform = _owner.GetTransform();
  const Vector3 position = transform.position();
  const float worldX = x + Drift().x;
  if (_maybeInertiaEffectReceiver) {
    _maybeInertiaEffectReceiver->ApplyEffect({position.x - worldX, 0}, _slideDirection, _scale.isFlipped(),
                                             _scale.isInverted());
  }
  transform.SetPosition(WithX(position, worldX));
}

void FallTween::StartDrop(Vector2 from, const FallDownSettings& settings) {
  const float fallDistance = Distance(from, _landing);
  const float seconds = fallDistance / settings.fallDownSpeedY();
  _lastY = from.y;
  _wasSinking = false;
  _owesSound = true;
  _drop = TweenRange(_owner.lifetime(), from.y, _landing.y, seconds, [this](float y) { DropTo(y); });
  _drop.SetEase(settings.fallDownCurveY()).OnComplete([this, fallDistance] { Land(fallDistance); });
}

void FallTween::DropTo(float y) {
  const bool hasStopped = y == _lastY && Time::deltaTime() > 0;
  const bool hasBounced = y > _lastY && _wasSinking;
  if ((hasStopped || hasBounced) && std::exchange(_owesSound, false)) _landingSound.PlayOnce();
  if (std::abs(y - _landing.y) > kAudibleBounce) _owesSound = true;
  _wasSinking = y < _lastY;
  _lastY = y;

  Transform& transform = _owner.GetTransform();
  transform.SetPosition(WithY(transform.position(), y + Drift().y));
}

void FallTween::Land(float fallDistance) {
  if (_owesSound) _landingSound.PlayOnce();
  RestWhereItSlid();
  // Where it lies once a slide is over, or else where it came down.
  const Vector2 landed = _slide.isActive() ? _landing + Drift() : Vector2(_owner.GetTransform().position());
  if (auto* food = _owner.GetInit().GetProperty<IFood>()) food->OnLanded(landed, fallDistance);
}

}  // namespace Vozira
