// Actions that give an object a look picked at random. A restore and a live run do the same.
#pragma once

#include <vector>

#include "core/lists.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/actions/triggered_action.h"

namespace Vozira {

/// One of 0, 0.001, … 0.999, by Knuth's subtractive generator. Saves hold the seed, so this must never change.
float SeededFraction(int seed);

/// Picks afresh in every run, until its owner hands it a number. From then on that number decides.
class RandomizedAction : public TriggeredAction, public ITriggeredActionRandomized {
 public:
  void SetRandomValue(int randomValue) final { _randomValue = Some(randomValue); }

 protected:
  /// With a number, throws when that is negative or the list is empty. Without one, an empty list gives the default.
  template <class T>
  T Pick(const std::vector<T>& list) const {
    return _randomValue ? At(list, IndexAmong(std::ssize(list))) : GetRandom(list);
  }

  /// From 0 to 1.
  float PickFraction() const;

 private:
  std::ptrdiff_t IndexAmong(std::ptrdiff_t count) const;

  Option<int> _randomValue;
};

/// Shows one of several sprites.
class RandomizedChangeSprite final : public RandomizedAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_spriteRenderer); }

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<SpriteRenderer> _spriteRenderer;
  std::vector<AssetRef<Sprite>> _possibleSprites;
};

/// Sets a local scale from a list, or else an even one from a range.
class RandomizedChangeScale final : public RandomizedAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_target); }

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<Transform> _target;
  float _minScale = 0.8f;
  float _maxScale = 1.2f;
  std::vector<Vector3> _possibleValues;
};

/// Sets or multiplies a sprite's colour, with one from a list or else from between two.
class RandomizedChangeSpriteRendererColor final : public RandomizedAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_target); }

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<SpriteRenderer> _target;
  bool _multiplyExisting = false;
  Color _lerpFrom{0, 0, 0, 0};
  Color _lerpTo{0, 0, 0, 0};
  std::vector<Color> _possibleValues;
};

/// Gives a particle system one of several start colours.
class RandomizedParticleColor final : public RandomizedAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_particleSystem); }

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<ParticleSystem> _particleSystem;
  std::vector<ParticleColor> _possibleColors;
};

}  // namespace Vozira
