#pragma once

#include "engine/scene/component.h"
#include "engine/tweening/tween_handle.h"

namespace Engine {

/// One tween of a transform that content sets up. It rests at either end, to be rewound and played both ways.
class TweenAnimation final : public Component {
 public:
  /// What it changes. A rotation goes by the angles as written, so it can make whole turns.
  enum class Kind { LocalMove, Move, LocalRotate, Scale };

  /// Its tween, made at rest if there is none. That reads its start value at its first step, and keeps it.
  TweenHandle tween();
  /// Plays forwards from where it is.
  void Play() { tween().PlayForwards(); }
  /// Goes to its end at once, as if it had played. Its duration stays for the next play.
  void Finish() { tween().Complete(); }
  /// The next use makes a new tween, from wherever the target then is.
  void Kill() { _tween.Kill(); }
  /// It has played to its end and rests there.
  bool hasEnded() const { return _tween.isActive() && _tween.isComplete(); }

  Vector3 endValue() const { return _endValue; }
  float duration() const { return _duration; }
  bool isEndless() const { return _loops < 0; }

  void Describe(Fields& fields) override;
  void OnStart() override;

 private:
  TweenStep Begin(Transform& target) const;

  Handle<Transform> _target;  ///< Its own transform unless given.
  Kind _kind = Kind::LocalMove;
  Vector3 _endValue{0, 0, 0};
  bool _isRelative = false;  ///< The end value is added to the start value.
  float _duration = 1;
  float _delay = 0;
  Ease _ease = Ease::Unset;
  AnimationCurve _curve;  ///< Replaces the ease if given.
  int _loops = 1;
  LoopType _loopType = LoopType::Restart;
  bool _playsOnStart = false;
  TweenHandle _tween;
};

}  // namespace Engine
