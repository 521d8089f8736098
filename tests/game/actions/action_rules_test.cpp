#include "game/actions/action_rules.h"

#include "support/game_test.h"

namespace Vozira {
namespace {

using ActionRulesTest = GameTest;

TEST_F(ActionRulesTest, AnEndlessTweenPassesTheContentCheckOnlyWhenSkippable) {
  const auto mistakesOf = [this](std::string_view name, bool isNonSkippable) {
    AddThing(name,
             FormatText(R"({{"Clickable": {{"actions": [
               {{"type": "TriggeredGlide", "tweenAnimation": ".", "_isNonSkippable": {}}}]}}}})",
                        isNonSkippable ? "true" : "false"),
             R"({"components": {"TweenAnimation": {"endValue": [1, 0, 0], "loops": -1}}})");
    return Use<Content>().Check(AddressOf(name).v);
  };
  EXPECT_THAT(mistakesOf("stuck", true), testing::ElementsAre(testing::HasSubstr("never ends")));
  EXPECT_THAT(mistakesOf("sound", false), testing::IsEmpty());
}

}  // namespace
}  // namespace Vozira
