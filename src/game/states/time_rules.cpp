/*
 * Supplies the tests that decide at which local times an entry may be shown. Each rule reads its
 * own fields from content and then judges the moment that the caller passes in. No rule keeps
 * anything between two checks, so the order and number of calls do not matter. The period that a
 * rule reports sets how late its change may be noticed.
 */
#include "game/states/time_rules.h"

#include "engine/content/fields.h"

namespace Vozira {
namespace {

// Three polls fall in each minute, so one that comes late still finds the minute it waits for.
constexpr int kMinuteCheckSeconds = 20;
constexpr int kDateCheckSeconds = 300;

// The order counts: the values run from Sunday, 0, to Saturday, 6, as `c_encoding` numbers the
// days.
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// Some seconds of every minute, both ends included.
class SecondsRange final : public IFrequency {
 public:
  void Describe(Fields& fields) override {
    fields.Add("_fromSeconds", _fromSeconds);
    fields.Add("_toSeconds", _toSeconds);
  }
  bool Check(LocalTime now) const override {
    const int second = CalendarTime::Of(now).second;
    // The range does not wrap round the minute: from 50 to 10 passes at no second.
    return _fromSeconds <= second && second <= _toSeconds;
  }
  // The range may be a single second wide, and a longer period could step over it.
  int checkEveryXSeconds() const override { return 1; }

 private:
  int _fromSeconds = 0;
  int _toSeconds = 0;
};

/// One minute of every hour.
class Minute final : public IFrequency {
 public:
  void Describe(Fields& fields) override { fields.Add("_minute", _minute); }
  bool Check(LocalTime now) const override { return CalendarTime::Of(now).minute == _minute; }
  int checkEveryXSeconds() const override { return kMinuteCheckSeconds; }

 private:
  int _minute = 0;
};

/// One day of every week.
class WeekOfDay final : public IFrequency {
 public:
  void Describe(Fields& fields) override { fields.Add("_dayOfWeek", _dayOfWeek); }
  bool Check(LocalTime now) const override {
    return CalendarTime::Of(now).weekday.c_encoding() == static_cast<unsigned>(_dayOfWeek);
  }
  int checkEveryXSeconds() const override { return kDateCheckSeconds; }

 private:
  DayOfWeek _dayOfWeek = DayOfWeek::Sunday;
};

/// From the midnight that begins one day to the midnight that begins another, both in this year.
class DaysInYear final : public IFrequency {
 public:
  void Describe(Fields& fields) override {
    fields.Add("_monthStart", _monthStart);
    fields.Add("_dayStart", _dayStart);
    fields.Add("_monthEnd", _monthEnd);
    fields.Add("_dayEnd", _dayEnd);
  }
  bool Check(LocalTime now) const override {
    // The dates come round each year. A span over New Year never passes: with 20 December to 5
    // January, the end lies before the start.
    const std::chrono::year year = CalendarTime::Of(now).date.year();
    const Option<LocalTime> start = StartOf(year, _monthStart, _dayStart);
    const Option<LocalTime> end = StartOf(year, _monthEnd, _dayEnd);
    // The last day itself is left out: 1 March to 3 March covers the 1st, the 2nd and the instant
    // at which the 3rd begins.
    return start && end && *start <= now && now <= *end;
  }
  int checkEveryXSeconds() const override { return kDateCheckSeconds; }

 private:
  /// None when that year has no such day.
  static Option<LocalTime> StartOf(std::chrono::year year, int month, int day) {
    // In a common year 29 February is not a valid date, and the rule then fails all year.
    const std::chrono::year_month_day date = year / month / day;
    // The calendar's types keep one byte, so 257 would pass for 1.
    if (!date.ok() || !std::in_range<std::uint8_t>(month) || !std::in_range<std::uint8_t>(day)) return None;
    return LocalTime(std::chrono::local_days(date));
  }

  // Zero is no month and no day, so a rule without its dates never passes.
  int _monthStart = 0;
  int _dayStart = 0;
  int _monthEnd = 0;
  int _dayEnd = 0;
};

/// Always, or never.
class Constant final : public IFrequency {
 public:
  void Describe(Fields& fields) override { fields.Add("_value", _value); }
  bool Check(LocalTime) const override { return _value; }
  int checkEveryXSeconds() const override { return kRarely; }

 private:
  bool _value = true;
};

}  // namespace

// A `Constant` that has read no fields keeps its default value, true.
std::unique_ptr<IFrequency> IFrequency::Always() { return std::make_unique<Constant>(); }

void IFrequency::RegisterKinds(TypeRegistry& types) {
  types.Add<IFrequency, SecondsRange, Minute, WeekOfDay, DaysInYear, Constant>();
}

}  // namespace Vozira
