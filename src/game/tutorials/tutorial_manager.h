#pragma once

#include <deque>
#include <set>
#include <vector>

#include "engine/async/coroutine.h"
#include "game/actions/triggered_actions.h"
#include "game/interaction/tutorial_manager.h"
#include "game/tutorials/locations_storage.h"
#include "game/tutorials/tutorial_location.h"
#include "reactive/tracker.h"
#include "services/contracts/config_value.h"

namespace Vozira {

class IDraggable;
class TutorialBehavior;
class TutorialState;
struct DraggableItem;

/// Decides which step of which tutorial is shown, for the whole run: at most one at a time. It polls the steps'
/// conditions, hears touches, snaps, destructions and button presses, and applies the shown step to the game.
class TutorialManager final : public ITutorialManager {
 public:
  /// Tutorials may be switched off from afar; without a value they run.
  static constexpr RemoteConfigKeyOptional kEnableTutorialsKey{"EnableTutorials"};
  static constexpr float kPollSeconds = 0.5f;        ///< Of game time, while no tutorial is shown.
  static constexpr float kActivePollSeconds = 0.1f;  ///< While one is.
  static constexpr const char* kBlocker = "Tutorial";

  /// The shown step and what its conditions found when it was chosen.
  struct Active {
    TutorialBehavior* tutorial = nullptr;
    int stateIndex = 0;
    SharedStorage storage;

    TutorialState& state() const;
  };

  ~TutorialManager() override;

  void Initialize() override {}
  /// Not for a tutorial that has been completed as often as it may be.
  void Add(ITutorial& tutorial) override;
  /// Ends its registration: its step is left first if it is shown. The one way out of the list.
  void Remove(TutorialBehavior& tutorial);
  void EnteredMenu(UIAnimationState state) override { SetLocation(state); }
  void EnteredGame(const InGameInits& inits, const ITracker& tracker) override;
  bool WasCompletedOnce(std::string_view tutorialId) const override;

  void OnItemTouch(ObjectInit& object) override;
  void OnItemSnapped(ICustomSnapper& snapper, ICustomSnapperHolder& holder) override;
  /// After its counter went up.
  void CompleteTutorialOnce_FromTutorialBehaviorOnly(TutorialBehavior& tutorial);

  const Option<Active>& active() const { return _active; }
  const LocationState& location() const { return _location; }
  std::size_t registeredCount() const { return _tutorials.size(); }

 private:
  void Setup();
  void Poll();
  /// True when a tutorial is shown afterwards.
  bool RunEvent(const TutorialEvent& event);
  void RunInGameEvent(const TutorialEvent& event);
  bool SelectFromIdle(const TutorialCheck& check);
  bool TryTutorial(TutorialBehavior& tutorial, const TutorialCheck& check, Option<int> skipped, bool clearEachStep);
  void SetLocation(LocationState location);
  /// Changes made while one is delivered wait for it to end.
  void SetState(Option<Active> next);
  void UpdateState(const Option<Active>& previous, const Option<Active>& current);
  void Leave(const Active& previous);
  void Enter(const Active& current);
  void StartActions(const TriggeredActions& actions, const InGameInits& game);
  /// Locks what the shown step locks, and blocks what its whitelists leave out.
  void ApplyToGame(const InGameInits& game);
  void ApplyWhitelist(const InGameInits& game, const Option<std::vector<DraggableItem>>& whitelist, bool draggables);
  void ForgetBlockedObjects();

  std::vector<Handle<TutorialBehavior>> _tutorials;
  Option<Active> _active;
  std::deque<Option<Active>> _pendingStates;
  bool _deliveringState = false;
  LocationState _location = std::monostate{};
  LocationsStorage _scratch;
  bool _setupRanOnce = false;
  /// Whatever this manager blocked, so that it can be let go again.
  std::vector<Handle<ObjectInit>> _disabledDraggables;
  std::vector<Handle<ObjectInit>> _disabledInteractions;
  std::set<const TriggeredActions*> _initialisedActions;  ///< In the present game scene.
  DisposableTracker _tracker;
  DisposableTracker _stateTracker;
  ICoroutine _poll;
};

}  // namespace Vozira
