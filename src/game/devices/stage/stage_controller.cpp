/*
 * Runs a stage whose parts each step through a ring of decorations. A click on a part's control
 * moves it to the next one, while a load sets it straight to its saved number; both end in the
 * same setter. The running side refers to the stage's own list of parts instead of copying it, so
 * the current numbers live there.
 */
#include "game/devices/stage/stage_controller.h"

#include "engine/content/fields.h"

namespace Vozira {

void StateChanger::Describe(Fields& fields) {
  fields.Add("_clickablePart", _clickablePart).Required();
  fields.Add("_states", _states).NonEmpty();
}

void StateChanger::Initialize(const StageSettings& settings, IAudioManager& audio) {
  for (const Decoration& decoration : _states) {
    for (const auto& step : decoration) step->Initialize(settings, audio);
  }
}

void StateChanger::ChangeDecorations() {
  // A number outside the ring, which only a damaged save gives, starts the ring again rather than counting towards it.
  const bool startsAgain = _currentDecoration < 0 || _currentDecoration >= std::ssize(_states) - 1;
  // With three decorations, 0 goes to 1, 1 to 2, and 2 back to 0.
  SetDecorationsToSpecific(startsAgain ? 0 : _currentDecoration + 1, false);
}

void StateChanger::SetDecorationsToSpecific(int decorationNumber, bool isImmediately) {
  for (int i = 0; i < std::ssize(_states); ++i) {
    for (const auto& step : At(_states, i)) step->SetShown(i == decorationNumber, isImmediately);
  }
  // Kept as given, even outside the ring, until the next change brings it back in.
  _currentDecoration = decorationNumber;
}

void StageSaveData::Serialize(RecordFields& fields) {
  // Comes before any field is read, so a record without the key throws with nothing filled in.
  if (fields.isReading() && !fields.Has("dec")) throw Exception("saved array is wrong");
  fields.Add("dec", decorationNumbers);
  LocatedSaveData::Serialize(fields);
}

void StageController::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("settings", _settings);
  fields.Add("_stateData", _stateData);
}

std::unique_ptr<ObjectInit> StageController::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<StageControllerInit>(*this, args);
}

StageControllerInit::StageControllerInit(StageController& stage, const ObjectInitArgs& args)
    : ObjectInit(args), _stateChangers(stage._stateData) {
  for (StateChanger& changer : _stateChangers) {
    changer.Initialize(stage._settings, audio());
    _controls.push_back({std::make_shared<ClickablePartInit>(changer.clickablePart(), *this)});
    // The callback keeps a reference to an element of the list, so the list must not grow or be
    // reordered while the subscription stands.
    _controls.back().init->onClick().Subscribe(tracker(), [&changer] { changer.ChangeDecorations(); });
  }
}

void StageControllerInit::SetStateFromSave(const ISaveData& record, const RestoreContext&) {
  const std::vector<int>& numbers = record.As<StageSaveData>().decorationNumbers;
  // The shorter list decides: with two saved numbers and three parts, the third part is left as it
  // is.
  for (std::size_t i = 0; i < std::min(numbers.size(), _stateChangers.size()); ++i) {
    _stateChangers[i].SetDecorationsToSpecific(numbers[i], true);
  }
}

SaveDataPtr StageControllerInit::CreateSaveData() const {
  auto record = std::make_shared<StageSaveData>();
  // Only the order ties a number to its part, so reordering the parts would give old saves'
  // numbers to the wrong ones.
  for (const StateChanger& changer : _stateChangers) record->decorationNumbers.push_back(changer.currentDecoration());
  record->location = objectLocation();
  return record;
}

}  // namespace Vozira
