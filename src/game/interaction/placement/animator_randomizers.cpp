/*
 * Varies animator states on entry, by a random start time or by a shuffled number that does not
 * come again until the pack is used up.
 */
#include "game/interaction/placement/animator_randomizers.h"

#include <numeric>

#include "core/lists.h"
#include "core/random.h"
#include "engine/content/fields.h"

namespace Vozira {

void AnimatorStartTimeRandomizer::OnStateEnter(Animator& animator) { animator.SetNormalizedTime(Random::Value()); }

void AnimatorRandomizer::Describe(Fields& fields) {
  fields.Add("_parameterName", _parameterName);
  fields.Add("_maxValue", _maxValue).NotNegative();
}

void AnimatorRandomizer::OnStateEnter(Animator& animator) {
  if (_undealt.empty()) {
    // A maximum of 2 gives the three numbers 0, 1 and 2.
    _undealt.resize(_maxValue + 1);
    std::iota(_undealt.begin(), _undealt.end(), 0);
    Shuffle(_undealt);
  }
  animator.SetInt(_parameterName, _undealt.back());
  _undealt.pop_back();
}

}  // namespace Vozira
