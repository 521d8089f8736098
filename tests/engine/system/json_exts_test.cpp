/*
 * Checks that typed reading of JSON throws on a value that does not fit instead of bending it, and
 * that ranges become arrays through a projection.
 */
#include "engine/system/json_exts.h"

#include <gmock/gmock.h>

namespace Engine {
namespace {

TEST(JsonExts, ConvertsOnlyWhatFitsTheType) {
  EXPECT_EQ(DeserializeObjectFaster<Option<float>>("0.5"), 0.5f);
  EXPECT_EQ(DeserializeObjectFaster<Option<float>>("null"), None);
  EXPECT_EQ(DeserializeObjectFaster<int>("-2147483648"), std::numeric_limits<int>::min());
  // 2147483648 is one above the largest int, and null is refused here although an Option takes it
  // as None.
  for (const char* misfit : {"null", "\"1\"", "2147483648", "1e300", "["}) {
    EXPECT_ANY_THROW(DeserializeObjectFaster<int>(misfit)) << misfit;
  }
  EXPECT_THAT(ToObjectFaster<std::vector<int>>(ToJsonArray(std::array{1, 2}, std::negate())),
              testing::ElementsAre(-1, -2));
}

}  // namespace
}  // namespace Engine
