// Actions that record progress outside the house. The counting ones count only what is still to be learnt: the moment
// that ends a tutorial often ends it by its own last step too, and a restore replays what was learnt before.
#pragma once

#include <string>

#include "game/actions/triggered_action.h"
#include "game/objects/tutorial_id.h"

namespace Vozira {

class ITutorial;

/// Completes a tutorial of the scene, which ends it if it is being shown. Once it is offered no more, it is not
/// counted again.
class CompleteTutorial final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override;

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<ITutorial> _tutorial;
};

/// Only adds one to a tutorial's counter, and only once: a tutorial that has been completed is not counted again.
class CompleteTutorialAsset final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;

 private:
  Task<> PlayAction(ActionRun run) override;

  AssetRef<TutorialId> _tutorial;
};

/// Counts a happy moment, and once, when it has come often enough, asks for the store's review prompt.
class ShowRateAndReviewPopup final : public TriggeredAction {
 public:
  static constexpr bool kPlainListOnly = true;

  void Describe(Fields& fields) override;

 private:
  Task<> PlayAction(ActionRun run) override;

  std::string _numberPrefKey;  ///< Actions with the same key count together.
  int _numberRequired = 0;     ///< Runs that pass before the one that asks.
  bool _withDelay = false;
};

}  // namespace Vozira
