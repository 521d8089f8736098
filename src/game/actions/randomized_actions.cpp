/*
 * Picks sprites, scales and colours, either afresh or from a number that the owner has set. That
 * number goes one of two ways: `IndexAmong` wraps it into a list, or `SeededFraction` turns it
 * into a point within a range. Both depend on nothing but their input, so the same number gives
 * the same look again as long as the content stays the same.
 */
#include "game/actions/randomized_actions.h"

#include <array>
#include <cstdint>
#include <limits>

#include "engine/async/waits.h"
#include "engine/content/fields.h"

namespace Vozira {
namespace {

constexpr std::int32_t kModulus = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kSeedBase = 161803398;
constexpr int kTableSize = 55;
constexpr int kSeedStride = 21;
constexpr int kMixLag = 30;
constexpr int kMixRounds = 4;
constexpr int kFractionSteps = 1000;

/// A seed beyond `kSeedBase` leaves the generator's range, and the difference then wraps around.
std::int32_t Subtract(std::int32_t a, std::int32_t b) {
  // Computed in 64 bits and then narrowed, so that the subtraction itself cannot overflow. A
  // negative result moves up by the modulus: 3 - 5 gives -2, and so 2147483645.
  const auto difference = static_cast<std::int32_t>(std::int64_t{a} - b);
  return difference < 0 ? difference + kModulus : difference;
}

/// Counted from 1.
std::array<std::int32_t, kTableSize + 1> SeedTable(int seed) {
  std::array<std::int32_t, kTableSize + 1> table{};
  // The lowest int has no positive counterpart, so it is raised by one before `abs`. A seed and
  // its negative give the same table.
  std::int32_t previous = table[kTableSize] = kSeedBase - std::abs(std::max(seed, -kModulus));
  std::int32_t next = 1;
  for (int i = 1; i < kTableSize; ++i) {
    // The stride shares no factor with 55, so the 54 steps fill slots 1 to 54 once each: 21, 42, 8
    // and so on. Slot 55 is filled already.
    table[kSeedStride * i % kTableSize] = next;
    previous = std::exchange(next, Subtract(previous, next));
  }
  for (int round = 0; round < kMixRounds; ++round) {
    // Works in place, so the order counts: slot 1 reads slot 32 before it changes, while slot 25
    // reads slot 1 after it has changed.
    for (int i = 1; i <= kTableSize; ++i) table[i] = Subtract(table[i], table[1 + (i + kMixLag) % kTableSize]);
  }
  return table;
}

}  // namespace

float SeededFraction(int seed) {
  const auto table = SeedTable(seed);
  // The cap keeps the sample below 1, as a difference can equal the modulus itself.
  const double sample = std::min(Subtract(table[1], table[1 + kSeedStride]), kModulus - 1) * (1.0 / kModulus);
  // Cut down, not rounded, to thousandths: 0.7239 becomes 0.723.
  return Clamp01(static_cast<float>(static_cast<int>(sample * kFractionSteps)) / kFractionSteps);
}

float RandomizedAction::PickFraction() const { return _randomValue ? SeededFraction(*_randomValue) : Random::Value(); }

std::ptrdiff_t RandomizedAction::IndexAmong(std::ptrdiff_t count) const {
  // 7 among three entries gives 1, but among four it gives 3, so a change in a list's length
  // changes what a kept number shows. A negative number or an empty list skips the remainder, and
  // the number goes on to `At` unchanged.
  return *_randomValue < 0 || count == 0 ? *_randomValue : *_randomValue % count;
}

void RandomizedChangeSprite::Describe(Fields& fields) {
  RandomizedAction::Describe(fields);
  fields.Add("_spriteRenderer", _spriteRenderer).Required();
  fields.Add("_possibleSprites", _possibleSprites).NonEmpty();
}

Task<> RandomizedChangeSprite::PlayAction(ActionRun) {
  _spriteRenderer->SetSprite(Pick(_possibleSprites));
  return {};
}

void RandomizedChangeScale::Describe(Fields& fields) {
  RandomizedAction::Describe(fields);
  fields.Add("_target", _target).Required();
  fields.Add("_minScale", _minScale);
  fields.Add("_maxScale", _maxScale);
  fields.Add("_possibleValues", _possibleValues);
}

Task<> RandomizedChangeScale::PlayAction(ActionRun) {
  // A filled list wins over the range. With the default range, a fraction of 0.25 gives 0.9 on
  // each axis.
  _target->SetLocalScale(_possibleValues.empty() ? Vector3(Lerp(_minScale, _maxScale, PickFraction()))
                                                 : Pick(_possibleValues));
  return {};
}

void RandomizedChangeSpriteRendererColor::Describe(Fields& fields) {
  RandomizedAction::Describe(fields);
  fields.Add("_target", _target).Required();
  fields.Add("_multiplyExisting", _multiplyExisting);
  fields.Add("_lerpFrom", _lerpFrom);
  fields.Add("_lerpTo", _lerpTo);
  fields.Add("_possibleValues", _possibleValues);
}

Task<> RandomizedChangeSpriteRendererColor::PlayAction(ActionRun) {
  Color color = _possibleValues.empty() ? Lerp(_lerpFrom, _lerpTo, PickFraction()) : Pick(_possibleValues);
  if (_multiplyExisting) {
    // Whatever else colours the sprite as its object starts has had its turn by then.
    co_await Yield(Phase::EndOfUpdate);
    co_await Yield(Phase::EndOfUpdate);
    // Reads the colour only after the waits. Each run multiplies what the last one left, so
    // repeated runs add up.
    color = _target->color() * color;
  }
  _target->SetColor(color);
}

void RandomizedParticleColor::Describe(Fields& fields) {
  RandomizedAction::Describe(fields);
  fields.Add("_particleSystem", _particleSystem).Required();
  fields.Add("_possibleColors", _possibleColors).NonEmpty();
}

Task<> RandomizedParticleColor::PlayAction(ActionRun) {
  _particleSystem->settings().startColor = Pick(_possibleColors);
  return {};
}

}  // namespace Vozira
