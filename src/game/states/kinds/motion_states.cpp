#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/particles/particle_switches.h"
#include "engine/tweening/tween.h"
#include "game/states/kinds/register.h"
#include "game/states/kinds/state_bases.h"
#include "game/states/object_rotation_settings.h"

namespace Vozira {
namespace {

/// Runs an animator or a clip player, or both, or holds them at their start.
class AnimationState final : public ObjectState<bool> {
 public:
  void Describe(Fields& fields) override {
    ObjectState::Describe(fields);
    fields.Add("_animator", _animator);
    fields.Add("_animation", _animation);
  }

 private:
  void SetStateEnabled(const bool& plays, const StateContext&) override { plays ? Play() : Stop(); }

  void Play() const {
    if (_animator) _animator->SetEnabled(true);
    if (_animation) _animation->Play();
  }

  void Stop() const {
    if (_animator) _animator->FreezeAt(0);
    if (!_animation) return;
    _animation->Stop();
    _animation->Rewind();
  }

  Handle<Animator> _animator;
  Handle<ClipPlayer> _animation;
};

/// Sets a flag of an animator, or fires a trigger of it at each true. The animator keeps its flags while it is switched
/// off, so that it moves as the state says once culling or a storey left behind switches it on again.
class SpecificAnimationState final : public ObjectState<bool> {
 public:
  void Describe(Fields& fields) override {
    ObjectState::Describe(fields);
    fields.Add("_animator", _animator);
    fields.Add("_parameterName", _parameterName);
  }

 private:
  void SetStateEnabled(const bool& value, const StateContext&) override {
    if (!_animator) return;
    _animator->SetKeepsStateWhileInactive(true);
    const AnimatorParameter* parameter = _animator->FindParameter(_parameterName);
    if (parameter && parameter->type == AnimatorParameterType::Bool) {
      _animator->SetBool(_parameterName, value);
    } else if (value) {
      _animator->SetTrigger(_parameterName);
    }
  }

  Handle<Animator> _animator;
  std::string _parameterName;
};

/// Plays an animator at the chosen speed.
class SpeedUpAnimatorState final : public ObjectState<float> {
 public:
  void Describe(Fields& fields) override {
    ObjectState::Describe(fields);
    fields.Add("_animator", _animator).Required();
  }

 private:
  void SetStateEnabled(const float& speed, const StateContext&) override { _animator->SetSpeed(speed); }

  Handle<Animator> _animator;
};

/// Switches the emission of particles. Those in the air live on.
class ParticleSystemState final : public ObjectState<bool> {
 public:
  void Describe(Fields& fields) override {
    ObjectState::Describe(fields);
    fields.Add("_particle", _particle).Required();
  }

 private:
  void SetStateEnabled(const bool& emits, const StateContext&) override { Misc::EnableEmission(*_particle, emits); }

  Handle<ParticleSystem> _particle;
};

/// Turns a transform to the chosen angle by the shorter way.
class Rotate final : public ObjectState<AssetRef<ObjectRotationSettings>> {
 public:
  void Describe(Fields& fields) override {
    ObjectState::Describe(fields);
    fields.Add("_rotatingRoot", _rotatingRoot).Required();
  }

  bool setsRotation() const override { return true; }

 private:
  void SetStateEnabled(const AssetRef<ObjectRotationSettings>& settings, const StateContext& context) override {
    _rotateTween.Kill();
    if (!context.rotationEnabled) return;
    if (context.isImmediately) {
      _rotatingRoot->SetLocalEulerAngles({Vector2(_rotatingRoot->localEulerAngles()), settings->angle()});
    } else {
      _rotateTween = TweenLocalAngle(_rotatingRoot, settings->angle(), settings->duration())
                         .SetEase(settings->curve())
                         .SetLink(context.object.lifetime());
    }
  }

  Handle<Transform> _rotatingRoot;
  TweenHandle _rotateTween;
};

}  // namespace

void RegisterMotionStates(TypeRegistry& types) {
  types.Add<IObjectState, AnimationState, SpecificAnimationState, SpeedUpAnimatorState, ParticleSystemState, Rotate>();
  types.AddAssets<ObjectRotationSettings>();
}

}  // namespace Vozira
