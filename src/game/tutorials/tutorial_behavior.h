#pragma once

#include <vector>

#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "game/interaction/tutorial_manager.h"
#include "game/objects/tutorial_id.h"
#include "game/tutorials/tutorial_state.h"

namespace Vozira {

class TutorialManager;

/// One tutorial placed in a scene: its steps, and how often it is offered. It counts its completions across runs.
class TutorialBehavior final : public Component, public ITutorial {
 public:
  void Describe(Fields& fields) override;
  void OnDestroy() override;

  std::vector<Handle<Canvas>> raycasters() const override;
  void CompleteTutorialOnce() override;

  /// −1 without an id.
  int timesTutorialWasShown() const { return _tutorialIdentifier ? _tutorialIdentifier->timesTutorialWasShown() : -1; }
  bool ShouldBeShown() const override { return !_limitTimesToShow || timesTutorialWasShown() < *_limitTimesToShow; }
  /// Null without an id.
  const TutorialId* id() const { return _tutorialIdentifier.get(); }
  bool ignoresRemoteSwitch() const { return _ignoreRemoteConfigDisableFlag; }
  const std::vector<TutorialState>& states() const { return _states; }
  std::vector<TutorialState>& states() { return _states; }
  const Option<int>& limitTimesToShow() const { return _limitTimesToShow; }

  /// Set by the manager for as long as it lists this tutorial.
  TutorialManager* registeredManager = nullptr;

 private:
  AssetRef<TutorialId> _tutorialIdentifier;
  bool _ignoreRemoteConfigDisableFlag = false;
  Option<int> _limitTimesToShow = 1;  ///< Completions after which it is no longer offered; none for no limit.
  std::vector<TutorialState> _states;
};

}  // namespace Vozira
