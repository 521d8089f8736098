/*
 * Decides which entry is shown and plays the steps when that changes. The clock, the scroller and
 * the console only write `_state`; one loop compares it with the state it last showed, once a
 * frame, and starts a switch for the difference. Several writes within a frame thus make one
 * switch. Switches of an object share a sequence and wait for its flag, so their steps do not mix.
 * `PostLoad` readies entries and steps first, then restores or picks a state, and only then starts
 * the loop and the polling.
 */
#include "game/states/timed_interactable.h"

#include <map>

#include "core/app_local.h"
#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/scene/scene.h"
#include "engine/system/platform.h"
#include "game/states/button_scroll.h"
#include "services/contracts/dev_console.h"
#include "toolkit/async/async.h"
#include "toolkit/tween/raised_flag.h"

namespace Vozira {
namespace {

using State = TimedInteractable::State;

constexpr const char* kConsoleCategory = "TimedInteractables";

// Different states can show one entry: of three, index 0 with offset 1 and index 1 with offset 0
// both give 1.
Option<int> ShownIndex(const Option<State>& state) {
  return state.Map([](const State& each) { return each.actualIdx(); });
}

void LogStep(const std::string& text) {
  if (AppLocal<TimedInteractable::Debugging>().logAnimationSteps) Log::Info(text);
}

/// An object that a console button works, and what the button does to its state.
struct ConsoleTarget {
  // Goes empty with the object, which is how targets of an earlier house are told apart.
  Handle<TimedInteractable> object;
  std::function<State(State)> change;
};

/// The console keeps its buttons for the whole run while the house comes and goes, so each title is added once, and
/// works the objects of the house that is shown now.
struct ConsoleTargets {
  std::map<std::string, std::vector<ConsoleTarget>, std::less<>> byTitle;
};

}  // namespace

int State::actualIdx() const {
  // Summed in 64 bits, as two large saved numbers could overflow an int. With 5 entries, index 3
  // and offset 4 give 7 % 5 = 2.
  const std::int64_t sum = std::int64_t{indexAccordingToRules} + unlockedOffset;
  return static_cast<int>(totalCount == 0 ? sum : sum % totalCount);
}

State State::WithOffsetTo(int newIdx) const {
  // Adding the count first keeps the difference from going below zero: from index 3 to entry 1 of
  // 5, (1 + 5 - 3) % 5 = 3, and 3 + 3 wraps to 1. The count must not be 0, and the console adds
  // its buttons only for two entries or more.
  return {indexAccordingToRules, (newIdx + totalCount - indexAccordingToRules) % totalCount, totalCount};
}

std::string State::ToString() const {
  return FormatText("State(indexAccordingToRules={0}, unlockedOffset={1}, totalCount={2}, actual={3})",
                    indexAccordingToRules, unlockedOffset, totalCount, actualIdx());
}

void TimedInteractable::SaveData::Serialize(RecordFields& fields) {
  // Both count entries on. Below zero, they name none, and the things that the record's own entry put out come back
  // as well as those of a new start.
  fields.AddWithin("idx", index, kSavedCount);
  fields.AddOrDefaultWithin("o", offset, kSavedCount);
}

void TimedInteractable::SaveData::ApplyTo(CustomInteractableInit& object, const RestoreContext&) const {
  if (auto* timed = object.GetProperty<TimedInteractable>()) timed->SetStateFromSave(*this);
}

void TimedInteractable::Describe(Fields& fields) {
  fields.Add("_entries", _entries);
  fields.Add("_switchAnimationSteps", _sequence->steps);
  fields.Add("_buttonScrollLink", _buttonScrollLink);
}

PropertySaveDataPtr TimedInteractable::CreateSaveData() const {
  auto record = std::make_shared<SaveData>();
  if (_state) {
    record->index = _state->indexAccordingToRules;
    record->offset = _state->unlockedOffset;
  }
  return record;
}

void TimedInteractable::SetStateFromSave(const SaveData& record) {
  // A negative number could lead to an index below zero. One that is too large does no harm, since
  // `actualIdx` wraps it by the present count: with 3 entries, a saved 4 shows entry 1.
  if (_entries.empty() || record.index < 0 || record.offset < 0) return;
  _state = State{record.index, record.offset, entryCount()};
}

void TimedInteractable::PostLoad(const PostLoadInitCommonArgs&) {
  for (const auto& entry : _entries) Deref(entry).Initialize(GetInit());
  for (const auto& step : _sequence->steps) Deref(step).Initialize(GetInit());
  BlockItems();
  if (entryCount() > 1) AddConsoleButtons();

  // A state at this point comes from a save. It is shown even if the clock has moved on since, and
  // a later poll then leads to an ordinary switch.
  if (_state) {
    EntryOf(_state)->Restore();
  } else {
    Poll();
    // A new start only puts out the items. Unlike `Restore`, it does not run the entry's
    // `_onEnable`.
    if (_state) EntryOf(_state)->SpawnItems();
  }
  // The loop is given the state just set up, so that showing it does not count as a change.
  Spawn(lifetime(), SwitchOnChanges(_state));
  StartPolling();
  if (_buttonScrollLink) FollowScroller();
}

std::shared_ptr<TimedEntry> TimedInteractable::EntryOf(const Option<State>& state) const {
  // Each state made in this class carries the size of `_entries`, by which its index is wrapped.
  return state ? _entries.at(static_cast<std::size_t>(state->actualIdx())) : nullptr;
}

void TimedInteractable::BlockItems() const {
  std::set<const ISurface*> blocked;
  for (const auto& entry : _entries) {
    for (const SurfaceToSpawnItemsOn& each : entry->surfaces()) {
      ISurface* surface = each.surface();
      // Entries may name the same surface, and the set keeps it from being subscribed to twice.
      if (surface && blocked.insert(surface).second) SurfaceToSpawnItemsOn::BlockItemsOn(*surface, GetInit().tracker());
    }
  }
}

void TimedInteractable::AddConsoleButtons() {
  const std::string& name = GetInit().name();
  for (int i = 0; i < entryCount(); ++i) {
    // The button sets an offset, which `Poll` carries over, so the choice outlasts the next poll.
    // It moves along with the rules: of four entries, offset 2 shows entry 2 for index 0 and entry
    // 3 for index 1.
    AddConsoleButton(FormatText("Turn on `{}/{}`", name, _entries[static_cast<std::size_t>(i)]->devTitle()),
                     [i](State state) { return state.WithOffsetTo(i); });
  }
  AddConsoleButton(FormatText("Turn off overrides for `{}`", name),
                   [](State state) { return State{state.indexAccordingToRules, 0, state.totalCount}; });
}

void TimedInteractable::AddConsoleButton(std::string title, std::function<State(State)> change) {
  // Objects of the same name share a title, and so one button that works them all.
  const auto [place, isNew] = AppLocal<ConsoleTargets>().byTitle.try_emplace(title);
  std::vector<ConsoleTarget>& targets = place->second;
  std::erase_if(targets, [](const ConsoleTarget& target) { return !target.object; });
  targets.push_back({Handle(*this), std::move(change)});
  if (!isNew) return;
  // The button outlives this object, so it captures only the title and looks up the present
  // targets at each press.
  DevConsole::Instance().CreateButton(title, kConsoleCategory, [title] {
    for (const auto& [object, change] : AppLocal<ConsoleTargets>().byTitle.at(title)) {
      // `Map` leaves None alone, so the button does nothing while no entry passes. The loop
      // notices a changed state by itself.
      if (object) object->_state = object->_state.Map(change);
    }
  });
}

void TimedInteractable::Poll() {
  const LocalTime now = Platform::Current().clock().LocalNow();
  // The first entry that passes wins, so one for a special day has to stand before one that always
  // passes.
  const auto active = std::ranges::find_if(_entries, [now](const auto& entry) { return entry->PassesTimeCheck(now); });
  if (active == _entries.end()) {
    // The offset goes too: when an entry passes again, it starts from 0.
    _state = None;
  } else {
    _state = State{static_cast<int>(active - _entries.begin()), _state ? _state->unlockedOffset : 0, entryCount()};
  }
}

void TimedInteractable::StartPolling() {
  std::vector<int> periods;
  periods.reserve(_entries.size());
  for (const auto& entry : _entries) periods.push_back(entry->minSecondsToCheck());
  // Worked out once, from the most impatient entry: 20 and 100000 give 20.
  const int seconds = periods.empty() ? IFrequency::kRarely : std::ranges::min(periods);
  GetInit().tracker().Track(ASync::EveryXSeconds(static_cast<float>(seconds), [this] {
    Poll();
    return true;
  }));
}

void TimedInteractable::FollowScroller() {
  const ButtonScroll* scroller = _buttonScrollLink->GetProperty();
  if (!scroller || _entries.empty()) return;
  // With index 0 the page itself is the entry shown. A later poll keeps the page as the offset but
  // sets the index anew, so the two agree only as long as the first entry passes.
  scroller->indexRx().Subscribe(GetInit().tracker(), [this](int page) { _state = State{0, page, entryCount()}; });
}

Task<> TimedInteractable::SwitchOnChanges(Option<State> shown) {
  // What the rest of the set-up did to the state counts only if it shows another entry.
  co_await Yield();
  if (ShownIndex(_state) == ShownIndex(shown)) shown = _state;
  while (true) {
    // The new state is noted before the switch has run, so each change is started once, and quick
    // ones queue up as 0->1 and 1->2.
    if (_state != shown) StartSwitch(std::exchange(shown, _state), _state);
    co_await WaitForNextFrame();
  }
}

void TimedInteractable::StartSwitch(const Option<State>& from, const Option<State>& to) const {
  const std::string label =
      FormatText("{}:{}->{}", GetInit().name(), from ? from->actualIdx() : 0, to ? to->actualIdx() : 0);
  // The scene's lifetime lets a switch finish without the object. Shared pointers keep the steps
  // and entries alive until then, while the common arguments are only referred to and must last.
  Spawn(commonArgs().scene.lifetime(), RunSwitch(_sequence, {EntryOf(from), EntryOf(to), commonArgs()}, label));
}

// The parameters are taken by value, because the coroutine goes on after its caller has returned.
Task<> TimedInteractable::RunSwitch(std::shared_ptr<Sequence> sequence, TimedSwitch change, std::string label) {
  while (sequence->animationIsRunning) co_await WaitForNextFrame();
  // Nothing is awaited between the check and this line, so of two waiting switches one raises the
  // flag before the other looks again.
  const RaisedFlag running(sequence->animationIsRunning);
  LogStep("Starting to run steps for " + label);
  for (const auto& step : sequence->steps) {
    LogStep("Running step " + step->devComment() + " for " + label);
    // A long step holds back the steps after it and any switch that waits for the flag.
    co_await step->Run(change);
  }
  LogStep("Ending running steps for " + label);
}

}  // namespace Vozira
