#pragma once

#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/system/clock.h"

namespace Vozira {

/// The hands of a clock on the wall, which show the device's local time. Both hands point at 12 at rotation 0.
class Clock final : public Component {
 public:
  /// Degrees about z; negative turns clockwise.
  struct HandAngles {
    float hour = 0;
    float minute = 0;

    bool operator==(const HandAngles&) const = default;
  };

  static HandAngles AnglesAt(const CalendarTime& time);

  void Describe(Fields& fields) override;
  void OnStart() override;

 private:
  Task<> UpdateClockHands();

  Handle<Transform> _minuteHand;
  Handle<Transform> _hourHand;
};

}  // namespace Vozira
