/*
 * Checks how several resolved interactions are combined into one whose handlers call those of its
 * parts. The tests use plain lambdas and need no scene.
 */
#include "game/interaction/resolved_interactions.h"

#include <gtest/gtest.h>

namespace Vozira {
namespace {

TEST(ResolvedInteractionsTest, CombinedHandlersRunInOrderAndOneHandledIsEnough) {
  std::string calls;
  // The inner lambda copies the name and the result, as the parameters are gone by the time it is
  // called.
  const auto release = [&calls](char name, OnReleaseResult result) {
    return [&calls, name, result] {
      calls += name;
      return result;
    };
  };
  const ResolvedInteractions pouring{.type = InteractionType::LiquidPouring,
                                     .onTriggerStay = [&] { calls += 's'; },
                                     .onRelease = release('p', OnReleaseResult::ShouldDrop)};
  const ResolvedInteractions snapping{.type = InteractionType::Snapping,
                                      .onRelease = release('n', OnReleaseResult::Handled)};

  const auto all = ResolvedInteractions::Combine({snapping, {InteractionType::Eating}, pouring});
  all.onTriggerStay();

  // The second handler runs even though the first has already answered Handled, and its ShouldDrop
  // does not override that. Eating has no handlers and is passed over.
  EXPECT_EQ(all.onRelease(), OnReleaseResult::Handled);
  EXPECT_EQ(calls, "snp");
  EXPECT_EQ(all.ToString(),
            "ResolvedInteractions(Snapping, LiquidPouring, Eating, onTriggerEnter=False, onTriggerExit=False, "
            "onTriggerStay=True, onRelease=True)");
  EXPECT_EQ(ResolvedInteractions::Combine({pouring, pouring}).onRelease(), OnReleaseResult::ShouldDrop);
}

TEST(ResolvedInteractionsTest, AHandlerMayEndItsOwnInteraction) {
  auto interaction = std::make_unique<ResolvedInteractions>();
  // The first handler destroys the object whose handler is running, so the list of calls has to
  // outlive that object for the second to be reached.
  bool secondRan = false;
  *interaction = ResolvedInteractions::Combine(
      {{.onTriggerExit = [&] { interaction.reset(); }}, {.onTriggerExit = [&] { secondRan = true; }}});

  interaction->onTriggerExit();

  EXPECT_TRUE(secondRan);
}

}  // namespace
}  // namespace Vozira
