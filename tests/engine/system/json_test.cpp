/*
 * Pins down the JSON reader and writer as a pair. What one writes the other must read back
 * unchanged, a parse error names its line and column, and values or depths that could not be read
 * again are replaced or refused while writing.
 */
#include "engine/system/json.h"

#include <gmock/gmock.h>

#include <bit>
#include <limits>

namespace Engine {
namespace {

using testing::StartsWith;
using testing::ThrowsMessage;

TEST(Json, KeepsKeyOrderAndKinds) {
  // 3.0 must not shrink to 3, nor may z move behind a, or the text would differ.
  constexpr std::string_view kText = R"({"z":[1,-2,3.0,[],{"k":null}],"a":{"é":true},"m":"x"})";
  EXPECT_EQ(WriteJson(ParseJson(kText)), kText);
  EXPECT_EQ(ParseJson("\xEF\xBB\xBF[1]"), Json::array({1}));
}

TEST(Json, AMistakeNamesItsPlace) {
  // Columns count from 1. In [1e999] the number ends at the bracket in column 7, and of the
  // 100,000 brackets the 129th is the first refused.
  const std::pair<std::string, std::string> cases[] = {
      {"", "line 1, column 1: syntax error"},
      {"{\n  \"a\": 1,\n}", "line 3, column 1: syntax error"},
      {"[1] x", "line 1, column 5: syntax error"},
      {"// note\n1", "line 1, column 1: syntax error"},
      {"[1e999]", "line 1, column 7: number overflow"},
      {std::string(100'000, '['), "line 1, column 129: nested deeper"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_THAT([&] { ParseJson(text); }, ThrowsMessage<JsonError>(StartsWith(message)));
  }
}

TEST(Json, HandWrittenFilesHaveCommentsButNoRepeatedKeys) {
  EXPECT_EQ(ParseJson("/* a */ [1] // b", JsonComments::Allow), Json::array({1}));
  EXPECT_THROW(ParseJson(R"({"a":1,"a":2})", JsonComments::Allow), JsonError);
  // Without JsonComments::Allow a repeated key is no error and the last value wins.
  EXPECT_EQ(ParseJson(R"({"a":1,"a":2})")["a"], 2);
}

TEST(Json, FloatsAreShortAndExact) {
  EXPECT_EQ(WriteJson(JsonFloat(0.1f)), "0.1");
  using Limits = std::numeric_limits<float>;
  for (const float value : {1.0f / 3, -0.0f, 16777216.0f, 7.038531e-26f, Limits::max(), Limits::denorm_min()}) {
    // Comparing bits tells -0.0 from 0.0, which == would treat as equal.
    EXPECT_EQ(std::bit_cast<int>(ParseJson(WriteJson(JsonFloat(value))).get<float>()), std::bit_cast<int>(value));
  }
}

TEST(Json, WritesOnlyWhatItCanRead) {
  // JSON has no NaN or infinity, so both become 0.0, and a byte that is not UTF-8 becomes U+FFFD.
  EXPECT_EQ(WriteJson({{"v", {NAN, JsonFloat(-INFINITY), "\xFF"}}}), "{\"v\":[0.0,0.0,\"\uFFFD\"]}");

  const Json deepest = ParseJson(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']'));
  EXPECT_NO_THROW(WriteJson(deepest));
  EXPECT_THROW(WriteJson(Json::array({deepest})), JsonError);
}

}  // namespace
}  // namespace Engine
