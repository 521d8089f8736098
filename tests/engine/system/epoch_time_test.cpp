/*
 * Sets a headless clock by hand and checks that epoch seconds ignore the time zone while the
 * integer date follows it.
 */
#include "engine/system/epoch_time.h"

#include <gtest/gtest.h>

#include "core/app_local.h"
#include "platform/headless/headless_platform.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

TEST(EpochTime, SecondsAreInUtcAndTheDateIsLocal) {
  HeadlessPlatform platform;
  platform.MakeCurrent();
  platform.clock().SetTimeZone(2h);
  // 01:00 on 2 January at UTC+2 is 23:00 UTC on the 1st, so the two results fall on different
  // days.
  platform.clock().SetLocalTime(std::chrono::local_days(1970y / 1 / 2) + 1h);
  EXPECT_EQ(EpochTime::GetTime(), 23 * 3600);
  EXPECT_EQ(Misc::GetTimeInt(), 19700102);
  ResetAppLocals();
}

}  // namespace
}  // namespace Engine
