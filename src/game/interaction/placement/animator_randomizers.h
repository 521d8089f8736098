// State behaviours that keep things with the same animator from moving in step.
#pragma once

#include <string>
#include <vector>

#include "core/namespaces.h"
#include "engine/animation/animator.h"

namespace Vozira {

/// Starts its state at a random point.
class AnimatorStartTimeRandomizer final : public StateBehaviour {
 public:
  void OnStateEnter(Animator& animator) override;
};

/// Deals the numbers from 0 to a maximum into a parameter, one each time its state is entered, like cards from a pack.
class AnimatorRandomizer final : public StateBehaviour {
 public:
  void Describe(Fields& fields) override;
  void OnStateEnter(Animator& animator) override;

 private:
  std::string _parameterName;
  int _maxValue = 1;

  std::vector<int> _undealt;
};

}  // namespace Vozira
