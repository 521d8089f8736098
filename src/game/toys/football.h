#pragma once

#include <memory>

#include "engine/render/sprite_renderer.h"
#include "engine/tweening/tween_handle.h"
#include "game/interaction/drag/draggable.h"
#include "game/interaction/drag/forwarding_draggable.h"
#include "game/interaction/drag/inertia_effects.h"
#include "game/interaction/hand_held.h"
#include "game/interaction/interaction_zone.h"
#include "game/interaction/snap/snapper.h"
#include "game/objects/capabilities/devices.h"
#include "game/objects/capabilities/traits.h"
#include "game/objects/object_init.h"
#include "game/states/object_state_controller.h"
#include "game/world/audio_container.h"
#include "game/world/lazy_sound.h"
#include "reactive/subject2.h"

namespace Vozira {

/// Where a ball lies. How it was rolling is not kept: a restored ball lies still.
struct FootballSaveData final : PositionedSaveData {
  SaveDataType GetDataType() const override { return SaveDataType::Football; }
};

/// A ball for the pitch and the foosball table. It is carried and thrown like any toy, and once it lies on a playing
/// field a kick rolls it in a straight line, slower every second, bouncing off what it meets.
class Football final : public InteractableObjectBase {
 public:
  using SaveData = FootballSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class FootballInit;

  Draggable _draggable;
  Snapper _snapper;
  HandHeld _handHeld;
  InteractionZone _interactionZone;
  ObjectStateController _objectStateController;
  Handle<SpriteRenderer> _spriteRenderer;
  float _minSpeed = 2;       ///< World units a second, of the weakest kick.
  float _maxSpeed = 5;       ///< World units a second, of the strongest kick.
  float _bounciness = 0.8f;  ///< Share of the speed kept at each change of direction.
  float _friction = 1;       ///< World units a second lost each second.
  AssetRef<AudioContainer> _bounceAudio;
  Marker<SurfaceType> _surfaceType;  ///< Of a playing field.
  InertiaEffectReceiver _inertiaEffectReceiver;
  ZoneTypes _specificFootballZones;  ///< Those that notice the ball while nobody drags it.
};

/// The running side of a ball.
class FootballInit final : public ObjectInit,
                           public ForwardingDraggable,
                           public IUpdatable,
                           public IHasZonesForNonDraggedInteractions,
                           public IInteractionZone,
                           public IBoundFor,
                           public IFinishesForSave {
 public:
  FootballInit(Football& ball, const ObjectInitArgs& args);

  void OfferProperties(PropertyQuery& query) override;
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;
  void SnapToSurface_FromSurfaceOnly(ISurface& surface) override;
  void Update() override;

  const ZoneTypes& GetZonesForNonDraggedInteractions() const override { return _ball._specificFootballZones; }
  bool canBeSnappedToSurfaceForNonDraggedInteractions() const override { return true; }

  bool TryToPickUp(const Ray& ray, bool isImmediately) override;

  const ZoneTypes& GetTypes() const override { return _ball._interactionZone.GetTypes(); }
  bool CanInteractWithZone(const TriggerForwarder& forwarder, bool isMainForwarder) const override {
    return _ball._interactionZone.CanInteractWithZone(forwarder, isMainForwarder);
  }
  void OnEnterInteractionZone(ObjectInit& other) override;
  void OnStayInteractionZone(ObjectInit& other) override { _ball._interactionZone.OnStayInteractionZone(other); }
  void OnLeaveInteractionZone(ObjectInit& other) override { _ball._interactionZone.OnLeaveInteractionZone(other); }

  /// Lies on a playing field, and nothing holds it back.
  bool IsPlayable() const;
  void Stop();
  /// A kick: `normalizedSpeed` 0 is the weakest, 1 the strongest.
  void SetDirectionAndSpeed(Vector2 direction, float normalizedSpeed);
  /// Glides there, without rolling.
  TweenHandle TweenToPosition(Vector2 target, float duration);
  /// What a game's reset brings it to, at once, where nobody sees it go: it is put there, and comes to rest in sight.
  void ComeToRestAt(Vector2 position);
  bool isGliding() const { return _movementTween.isActive(); }
  /// To where it stops rolling, as far as what it rolls on and its room let it, or to where it glides.
  Vector2 WayStillToGo() const override;
  /// A save has it where its roll or glide ends, come to rest there, since a load gives it no speed.
  void FinishForSave() override;
  Task<> FadeVisualsAlphaTo(float targetAlpha, float duration);

  /// Every value set counts as a bounce, even one equal to the last.
  const IRxRef<Vector2>& direction() const { return _direction; }
  float speed() const { return _speed; }
  /// Opposite corners, not ordered, of what the bottom of the ball swept in its last step and the one after.
  Vector2 rectMin() const { return _rectMin; }
  Vector2 rectMax() const { return _rectMax; }
  /// After every step that it rolled.
  IRxObservable2<Handle<FootballInit>> OnMovementUpdate() const { return _onMovementUpdate; }

 private:
  IDraggable& innerDraggable() const override { return _ball._draggable; }
  void OnBounce(Vector2 newDirection);
  void MoveTo(Vector2 position);
  void PushSortRequestNow();

  Football& _ball;
  LazySound _bounceSound;
  bool _isSnappedToPlayingField = false;
  int _xDirectionSign = 0;
  float _speed = 0;
  RxRef<Vector2> _direction;
  Vector2 _rectMin{0, 0};
  Vector2 _rectMax{0, 0};
  TweenHandle _movementTween;
  Vector2 _glideTarget{0, 0};
  Subject2<Handle<FootballInit>> _onMovementUpdate;
};

/// Lets content point at a ball.
class FootballForwarder final : public InteractableObjectForwarder<Football> {};

}  // namespace Vozira
