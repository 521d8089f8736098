/*
 * Chooses which tutorial step is shown, at most one at a time, and carries out the change. Polls,
 * game events, button clicks and changes of location come together in RunEvent, which tests the
 * steps' conditions and hands its choice to SetState. From there UpdateState leaves the old step,
 * enters the new one and applies its restrictions to the game. Conditions write what they find
 * into one shared scratch storage, of which the chosen step gets its own copy. Polling starts with
 * the first tutorial that is added.
 */
#include "game/tutorials/tutorial_manager.h"

#include <algorithm>
#include <numeric>

#include "core/guarded.h"
#include "game/actions/navigation_actions.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/object_init.h"
#include "game/objects/object_resolver.h"
#include "game/objects/spawning.h"
#include "game/tutorials/tutorial_behavior.h"
#include "game/world/floors.h"
#include "game/world/game_camera.h"
#include "services/contracts/analytics.h"
#include "services/contracts/remote_config.h"
#include "toolkit/async/async.h"
#include "toolkit/ui/ui_button.h"

namespace Vozira {
namespace {

bool TutorialsAreEnabled() {
  // Without a value from the remote config the tutorials count as enabled.
  return RemoteConfig::instance().bool_().GetUnreliableOpt(TutorialManager::kEnableTutorialsKey).GetOrElse(true);
}

/// The tutorial's name for analytics; none, with an error, for one without an id.
Option<std::string> AnalyticsName(const TutorialBehavior& tutorial) {
  if (const TutorialId* id = tutorial.id()) return id->prefValName();
  Log::Error(FormatText("The tutorial {0} has no id, so it is not reported.", tutorial.entity().name()));
  return None;
}

/// A frame later, in order: the menu's first step is chosen before analytics is ready to hear of it.
void Report(std::string event, Analytics::Parameters parameters) {
  ASync::NextFrame([event = std::move(event), parameters = std::move(parameters)] {
    Analytics::instance().LogEvent(event, parameters);
  });
}

}  // namespace

// Looks the step up anew in the tutorial's own list, so the tutorial must live, and its steps keep
// their places, for as long as this refers to them.
TutorialState& TutorialManager::Active::state() const { return tutorial->states()[stateIndex]; }

TutorialManager::~TutorialManager() {
  // The poll and the subscriptions call back into this object, so they have to end before its
  // members go.
  _poll.Stop();
  _stateTracker.Dispose();
  _tracker.Dispose();
}

void TutorialManager::Add(ITutorial& added) {
  auto& tutorial = dynamic_cast<TutorialBehavior&>(added);
  // A tutorial that has used up its limit is not listed at all: with a limit of 1 and a count of 1
  // it stops here, and its registeredManager is left unset.
  if (const Option<int>& limit = tutorial.limitTimesToShow(); limit && tutorial.timesTutorialWasShown() >= *limit) {
    return;
  }
  // Setup polls at once while the list is still empty, so the first tutorial is not chosen within
  // this call but by a later poll, event or change of location.
  if (_tutorials.empty()) Setup();
  _tutorials.push_back(Handle(tutorial));
  tutorial.registeredManager = this;
}

void TutorialManager::Remove(TutorialBehavior& tutorial) {
  // The step is let go before the tutorial is unlisted, because leaving it reads the tutorial's
  // states and switches its toggles off.
  if (_active && _active->tutorial == &tutorial) SetState(None);
  const auto found = std::ranges::find(_tutorials, Handle(tutorial));
  if (found != _tutorials.end()) _tutorials.erase(found);
  tutorial.registeredManager = nullptr;
}

void TutorialManager::EnteredGame(const InGameInits& inits, const ITracker& tracker) {
  const GameLocation game = std::make_shared<const InGameInits>(inits);
  SetLocation(game);
  tracker.Track([this, game] {
    // Clears the location only if it is still this game. When another game was entered before this
    // one was torn down, the late call leaves the newer location in place.
    if (InGame(_location) == game.get()) SetLocation(std::monostate{});
  });
}

bool TutorialManager::WasCompletedOnce(std::string_view tutorialId) const {
  return TutorialId::WasCompletedOnce(tutorialId);
}

void TutorialManager::OnItemTouch(ObjectInit& object) { RunInGameEvent(Touched{object}); }

void TutorialManager::OnItemSnapped(ICustomSnapper& snapper, ICustomSnapperHolder& holder) {
  RunInGameEvent(Snapped{snapper, holder});
}

void TutorialManager::CompleteTutorialOnce_FromTutorialBehaviorOnly(TutorialBehavior& tutorial) {
  if (Option<std::string> name = AnalyticsName(tutorial)) {
    Report("Tutorial_complete", {{"name", *name}});
  }
  if (_active && _active->tutorial == &tutorial) SetState(None);
}

void TutorialManager::Setup() {
  // The flag also tells SetLocation whether to test steps; until it is set, a new location is
  // merely stored and applied.
  if (std::exchange(_setupRanOnce, true)) return;
  Spawning::preObjectDestroy().Subscribe(_tracker, Log::Guarded([this](const Handle<ObjectInit>& object) {
                                           if (object) RunInGameEvent(AboutToBeDestroyed{*object});
                                         }));
  Poll();
}

void TutorialManager::Poll() {
  const bool isActive = RunEvent(std::monostate{});
  // Each poll plans the next one after its own work is done, so polls do not overlap. The wait
  // depends on whether a step is shown.
  _poll = ASync::WithDelay(isActive ? kActivePollSeconds : kPollSeconds, [this] { Poll(); }, {}, TimeScale::Engine);
}

// Returns whether a step is shown after the test. A shown step that does not ask to exit on unmet
// conditions stays whatever happens; otherwise it stays while its conditions hold, with the
// storage it was chosen with, not the new finds.
bool TutorialManager::RunEvent(const TutorialEvent& event) {
  const TutorialCheck check{_location, event};
  if (!_active) return SelectFromIdle(check);
  TutorialBehavior& shown = *_active->tutorial;
  const int shownIndex = _active->stateIndex;
  _scratch.Clear();
  if (!_active->state()._exitStateIfConditionsNotMet) return true;
  if (_active->state().ConditionsAreMet(check, _scratch)) return true;
  // The shown tutorial's other steps come first; the remote switch is not asked while a tutorial is shown. Here the
  // storage is emptied once per tutorial: what a step that was turned down had found goes with the step chosen after
  // it, so that a step can find an object for the one that follows it.
  _scratch.Clear();
  if (TryTutorial(shown, check, shownIndex, false)) return true;
  // Goes through a copy, as showing a step can run code that adds or removes tutorials while the
  // loop is under way.
  for (const Handle<TutorialBehavior>& tutorial : std::vector(_tutorials)) {
    if (!tutorial || tutorial.get() == &shown || !tutorial->ShouldBeShown()) continue;
    _scratch.Clear();
    if (TryTutorial(*tutorial, check, None, false)) return true;
  }
  SetState(None);
  return false;
}

bool TutorialManager::SelectFromIdle(const TutorialCheck& check) {
  const bool enabled = TutorialsAreEnabled();
  for (const Handle<TutorialBehavior>& tutorial : std::vector(_tutorials)) {
    // When tutorials are switched off remotely, those that ignore the switch are still tried.
    if (!tutorial || !tutorial->ShouldBeShown() || (!enabled && !tutorial->ignoresRemoteSwitch())) continue;
    if (TryTutorial(*tutorial, check, None, true)) return true;
  }
  return false;
}

// Shows the first step whose conditions hold, which need not be the one after the shown step: with
// step 1 skipped out of three, step 0 is tested and then step 2. From idle the storage is emptied
// before each step, so a step turned down leaves nothing to the next.
bool TutorialManager::TryTutorial(TutorialBehavior& tutorial, const TutorialCheck& check, Option<int> skipped,
                                  bool clearEachStep) {
  const std::vector<TutorialState>& states = tutorial.states();
  for (int i = 0; i < static_cast<int>(states.size()); ++i) {
    if (skipped == Some(i)) continue;
    if (clearEachStep) _scratch.Clear();
    if (!states[i].ConditionsAreMet(check, _scratch)) continue;
    // The step gets a copy, because the scratch storage is emptied again by later tests.
    SetState(Some(Active{&tutorial, i, std::make_shared<const LocationsStorage>(_scratch)}));
    return true;
  }
  return false;
}

void TutorialManager::RunInGameEvent(const TutorialEvent& event) {
  // Touches, snaps and destructions are dropped outside a game scene. Button clicks go to RunEvent
  // directly, so they count in the menu too.
  if (InGame(_location)) RunEvent(event);
}

void TutorialManager::SetLocation(LocationState location) {
  if (location == _location) return;
  // Also true when one game follows another directly. The old game's lists must be forgotten
  // before the shown step is applied to the new one, or they would mix objects of both.
  const bool leftTheGame = InGame(_location) && InGame(location) != InGame(_location);
  _location = std::move(location);
  if (leftTheGame) ForgetBlockedObjects();
  if (const InGameInits* game = InGame(_location)) ApplyToGame(*game);
  if (_setupRanOnce) RunEvent(std::monostate{});
}

void TutorialManager::SetState(Option<Active> next) {
  // A request for no step must still be queued while others wait, or a step waiting there would be
  // shown after all.
  if (!next && !_active && _pendingStates.empty()) return;
  _pendingStates.push_back(std::move(next));
  // A call made while a change is being delivered only joins the queue, and the outer loop takes
  // it up afterwards. This keeps the leaving and entering of steps from nesting.
  if (std::exchange(_deliveringState, true)) return;
  while (!_pendingStates.empty()) {
    Option<Active> previous = std::exchange(_active, std::move(_pendingStates.front()));
    _pendingStates.pop_front();
    if (!previous && !_active) continue;
    // An exception that got out of the loop would leave _deliveringState set, and later calls
    // would queue without being delivered.
    Log::Guard([&] { UpdateState(previous, _active); });
  }
  _deliveringState = false;
}

void TutorialManager::UpdateState(const Option<Active>& previous, const Option<Active>& current) {
  if (current) {
    if (Option<std::string> name = AnalyticsName(*current->tutorial)) {
      Report("Tutorial_start",
             {{"name", *name},
              {"timesTutorialWasShown", static_cast<double>(current->tutorial->timesTutorialWasShown())}});
    }
  }
  // The old step's subscriptions end before its end actions run, so it no longer reacts to a click
  // meanwhile. The fresh tracker then takes those of the new step.
  _stateTracker.Dispose();
  _stateTracker = DisposableTracker();
  if (previous) Leave(*previous);
  if (current) Enter(*current);
  if (const InGameInits* game = InGame(_location)) ApplyToGame(*game);
  // Comes last, so that the step has been entered in full. The completion asks for no step while
  // this change is still being delivered, so that request is queued, and the step is left on the
  // next turn of the loop.
  if (current && current->state()._finishThisTutorial) current->tutorial->CompleteTutorialOnce();
}

void TutorialManager::Leave(const Active& previous) {
  TutorialState& state = previous.state();
  // The end actions need a game to run in; the toggles below are switched off even when the game
  // has been left.
  if (const InGameInits* game = InGame(_location); game && state.willRunInGame()) StartActions(state._onEnd, *game);
  state._statesWhenActive.SetInstant(false);
}

void TutorialManager::Enter(const Active& current) {
  TutorialState& state = current.state();
  const InGameInits* game = InGame(_location);
  if (game && state.willRunInGame()) {
    StartActions(state._onStart, *game);
    if (state._scrollToMiddleOfObjects && !current.storage->empty()) {
      float sum = 0;
      int count = 0;
      // The camera goes to the mean x of the objects still there: at 2 and 6 it moves to 4. An
      // object held in two slots counts twice.
      for (const auto& [slot, objects] : current.storage->slots()) {
        for (const Handle<ObjectInit>& object : objects) {
          if (!object) continue;
          sum += object->position().x;
          ++count;
        }
      }
      // The storage may hold nothing but handles of objects that are gone, and then there is no
      // middle to divide out.
      if (count > 0) std::ignore = MoveCamera::MoveCameraToPosition(sum / count, None, &game->commonArgs, false);
    }
  }
  // Clicks are listened to only for a step that waits for one, and only until the step is left, as
  // the subscription hangs on the state's tracker.
  if (state.waitsForButton()) {
    UIButton::onClickStatic().Subscribe(_stateTracker, Log::Guarded([this](const Handle<UIButton>& button) {
                                          if (button) RunEvent(ButtonClicked{*button});
                                        }));
  }
  if (state._mimicPositions) {
    state._mimicPositions->Setup(_stateTracker, current.storage, game ? std::get<GameLocation>(_location) : nullptr);
  }
  state._statesWhenActive.DoTransition(true, _stateTracker);
  for (const OverlayCutoutsData& entry : state._overlayCutouts)
    entry.SetupOverlay(_location, _stateTracker, *current.storage);
  for (const OverlayArrowData& entry : state._overlayArrows)
    entry.SetupArrow(_location, _stateTracker, *current.storage);
}

void TutorialManager::StartActions(const TriggeredActions& actions, const InGameInits& game) {
  if (!actions.hasActions()) return;
  // Actions are initialised once per game, remembered by their address. The record is emptied on
  // leaving the game, so the next one initialises them with its own audio manager.
  if (_initialisedActions.insert(&actions).second) actions.InitializeWithAudio(game.commonArgs.audioManager);
  actions.Start(game.commonArgs, {.needToWaitForPreviousRunToRunAgain = true});
}

void TutorialManager::ApplyToGame(const InGameInits& game) {
  // With no step shown everything is allowed again, so this same call both sets a step's
  // restrictions and lifts those of the step before.
  const TutorialState* state = _active ? &_active->state() : nullptr;
  game.commonArgs.cameraController.SetInteractable(!state || !state->_disableCameraScroll);
  game.characterSelectionButtonEnabledRx.Set(!state || !state->_disableCharacterSelectionTab);
  game.floorChangeEnabledRx.Set(!state || !state->_disableFloorChange);
  static const Option<std::vector<DraggableItem>> kNoWhitelist;
  ApplyWhitelist(game, state ? state->_draggableWhitelist : kNoWhitelist, true);
  ApplyWhitelist(game, state ? state->_interactableWhitelist : kNoWhitelist, false);
}

void TutorialManager::ApplyWhitelist(const InGameInits& game, const Option<std::vector<DraggableItem>>& whitelist,
                                     bool draggables) {
  std::vector<Handle<ObjectInit>>& blocked = draggables ? _disabledDraggables : _disabledInteractions;
  const auto setBlocked = [&](ObjectInit& object, bool block) {
    if (draggables) {
      // Objects that cannot be dragged are passed over and do not enter the list.
      IDraggable* draggable = object.GetProperty<IDraggable>();
      if (!draggable) return;
      block ? draggable->Disable(kBlocker) : draggable->Enable(kBlocker);
    } else {
      block ? object.DisableInteractions(kBlocker) : object.EnableInteractions(kBlocker);
    }
    const auto found = std::ranges::find(blocked, Handle(object));
    if (block && found == blocked.end()) blocked.push_back(Handle(object));
    if (!block && found != blocked.end()) blocked.erase(found);
  };
  if (!whitelist) {
    // Lifts only the blocks recorded here. The loop runs over a copy because setBlocked erases
    // from the list itself.
    for (const Handle<ObjectInit>& object : std::vector(blocked)) {
      if (object) setBlocked(*object, false);
    }
    blocked.clear();
    return;
  }
  std::erase_if(blocked, [](const Handle<ObjectInit>& object) { return !object; });
  // No whitelist frees everything, but an empty one blocks everything, as no item accepts an
  // object. Each object is judged afresh, so one that the previous step blocked is released if
  // this step accepts it.
  for (ObjectInit* object : game.commonArgs.resolver.objects()) {
    const bool accepted = std::ranges::any_of(
        *whitelist, [&](const DraggableItem& item) { return item.Check(*object, *_active->storage); });
    setBlocked(*object, !accepted);
  }
}

void TutorialManager::ForgetBlockedObjects() {
  // The records are dropped without lifting the blocks, since the objects belong to the game being
  // left.
  _disabledDraggables.clear();
  _disabledInteractions.clear();
  _initialisedActions.clear();
}

}  // namespace Vozira
