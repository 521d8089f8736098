#pragma once

#include <array>
#include <numeric>
#include <vector>

#include "game/actions/triggered_actions.h"
#include "reactive/rx_ref.h"

namespace Vozira {

/// Actions that run each time a drag gets faster than `minInertia`, like the rattle of a shaken box.
struct InertiaReachEffects {
  float minInertia = 0.1f;
  TriggeredActionsWithTarget effects;

  void Describe(Fields& fields);
};

/// How fast a carried object moves and turns, over the last three frames. It outlasts the drag, for the throw.
class DragInertia {
 public:
  void Describe(Fields& fields);
  /// From now on the reach effects run, at that object.
  void WatchReachEffects(ObjectInit& object) const;

  void RecordMove(Vector2 delta) { _inertiaRx.Set(_moves.Add(delta)); }
  void RecordTurn(float degrees) { _torque = _turns.Add(degrees); }
  /// `inertia` stays as it is until the next move.
  void ForgetMoves() { _moves = {}; }

  Vector2 inertia() const { return _inertiaRx.value(); }
  float torque() const { return _torque; }
  void SetTorque(float torque) { _torque = torque; }

 private:
  /// The latest samples. Those that are still missing count as zero.
  template <class T>
  class Ring {
   public:
    /// Gives the new mean.
    T Add(T sample) {
      _samples[_next] = sample;
      _next = (_next + 1) % _samples.size();
      return std::accumulate(_samples.begin(), _samples.end(), T{}) / static_cast<float>(_samples.size());
    }

   private:
    std::array<T, 3> _samples{};
    std::size_t _next = 0;
  };

  std::vector<InertiaReachEffects> _inertiaReachEffects;
  Ring<Vector2> _moves;
  Ring<float> _turns;
  RxRef<Vector2> _inertiaRx{Vector2(0)};
  float _torque = 0;
};

}  // namespace Vozira
