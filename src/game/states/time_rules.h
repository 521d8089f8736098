#pragma once

#include <memory>

#include "engine/content/type_registry.h"
#include "engine/system/clock.h"

namespace Vozira {

/// A test of the local date and time: `SecondsRange`, `Minute`, `WeekOfDay`, `DaysInYear` or `Constant`.
class IFrequency {
 public:
  /// The period, in seconds, for an answer that never changes.
  static constexpr int kRarely = 100000;

  static void RegisterKinds(TypeRegistry& types);
  /// The rule that passes at every time, which an entry has unless content gives it rules.
  static std::unique_ptr<IFrequency> Always();

  virtual ~IFrequency() = default;

  virtual void Describe(Fields& fields) = 0;
  virtual bool Check(LocalTime now) const = 0;
  /// How often it is worth asking.
  virtual int checkEveryXSeconds() const = 0;
};

}  // namespace Vozira
