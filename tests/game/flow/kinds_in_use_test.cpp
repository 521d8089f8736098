#include "game/flow/kinds_in_use.h"

#include "app/register_types.h"
#include "engine/content/archive.h"
#include "flow_test.h"
#include "game/actions/triggered_action.h"

namespace Vozira {
namespace {

/// An action that no file names.
class ForgottenAction final : public TriggeredAction {
 private:
  Task<> PlayAction(ActionRun) override { co_return; }
};

/// One for lists without a target only, which its own family alone names.
class ForgottenPlainAction final : public TriggeredAction {
 public:
  static constexpr bool kPlainListOnly = true;

 private:
  Task<> PlayAction(ActionRun) override { co_return; }
};

TEST(KindsInUse, NamesWhatTheHouseLeavesOut) {
  const Runtime runtime;
  Content& content = Use<Content>();
  RegisterTypes(content.types());
  AddActions<ForgottenAction, ForgottenPlainAction>(content.types());
  MountPackedContent(content, HeadlessPlatform().contentFolder());

  EXPECT_THAT(CheckAllContent(content),
              testing::UnorderedElementsAre("The action `ForgottenAction` stands nowhere in the house.",
                                            "The action `ForgottenPlainAction` stands nowhere in the house."));
}

}  // namespace
}  // namespace Vozira
