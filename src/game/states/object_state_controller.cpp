/*
 * Tests an object's states against one shared set of conditions, at load and whenever a watched
 * fact changes, and saves and restores what they remember. PostLoadInit fixes the order:
 * initialize the states, build the conditions, prepare hovering, test once, watch for floating,
 * then apply saved records. Records are keyed by a state's position in the list, so reordering the
 * states in content changes which one an old record reaches.
 */
#include "game/states/object_state_controller.h"

#include <algorithm>

#include "core/log.h"
#include "engine/content/fields.h"
#include "game/objects/custom_interactable.h"
#include "game/states/conditions.h"

namespace Vozira {
void ObjectStateController::SaveData::Serialize(RecordFields& fields) {
  RecordFields records = fields.Member("s").AsObject();
  if (!fields.isReading()) {
    for (auto& [index, record] : states) records.Add(std::to_string(index), record);
    return;
  }
  // Keys that are not numbers are passed over.
  for (const std::string& key : records.keys()) {
    if (const Option<int> index = records.NumberKey(key)) records.AddOrDefault(key, states[*index]);
  }
}

void ObjectStateController::SaveData::ApplyTo(CustomInteractableInit& object, const RestoreContext&) const {
  if (auto* controller = object.GetPropertyForRecord<ObjectStateController>()) controller->SetStateFromSave(*this);
}

void ObjectStateController::Describe(Fields& fields) {
  // The loops over the states use each pointer without a test.
  fields.Add("_states", _states)
      .Must([](const States& all) { return std::ranges::count(all, nullptr) == 0; }, "hold no null");
}

void ObjectStateController::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  for (const auto& state : _states) state->Initialize(init);
}

void ObjectStateController::PostLoadInit(ObjectInit& object, std::vector<IProperty*> parts) {
  // The conditions also mark that this has run, so a second call changes nothing.
  if (_conditions) return;
  if (!isInitialized()) Initialize(object);
  _conditions = std::make_shared<Conditions>(object, std::move(parts), object.tracker(), [this] { Retest(); });
  // Before the first test, since requirements about hovering may be tested there.
  CollectHoverItems();
  if (!RunFirstTest()) return;

  // Without an emit, because the first test has only just been made.
  Conditions::FloatingRx(object).SubscribeWithoutEmit(object.tracker(), [this] { Retest(); });
  ApplySavedStates();
}

void ObjectStateController::CollectHoverItems() {
  for (const auto& state : _states) {
    for (const IRequirement* requirement : state->GetAllRequirements()) {
      const auto items = requirement->hoverItems();
      if (!items) continue;
      // Hovering is prepared only if some requirement names items for it.
      _conditions->InitializeHover();
      std::ranges::copy(*items, std::back_inserter(_itemsToCheckForHover));
    }
  }
}

bool ObjectStateController::RunFirstTest() {
  // Stops at the first state that fails. Those after it are not tested, and PostLoadInit goes no
  // further.
  return std::ranges::all_of(_states, [this](const auto& state) { return Test(*state, true); });
}

void ObjectStateController::Retest() {
  // Each state on its own: one that fails must neither skip the others nor end the watch of the fact that changed.
  for (const auto& state : _states) Test(*state, commonArgs().isLoadingSave);
}

// Turns an exception into a log entry and false, so that each caller decides whether to go on.
bool ObjectStateController::Test(IObjectState& state, bool isImmediately) {
  try {
    state.CheckConditions(*_conditions, Context(isImmediately));
    return true;
  } catch (const std::exception& failure) {
    Log::Error(FormatText("Exception when trying to check conditions for state {} for {}:\n{}",
                          ShortTypeName(typeid(state)), GetInit().entity().path(), failure));
    Log::Exception(failure);
    return false;
  }
}

void ObjectStateController::ApplySavedStates() {
  // The records are taken out before they are applied, so they are used once, even if an effect
  // leads back here. An index of 5 in a list of three states is skipped.
  for (const auto& [index, record] : std::exchange(_savedStates, {})) {
    if (index >= 0 && index < std::ssize(_states)) _states[index]->ApplyStateFromSave(record, Context(true));
  }
}

StateContext ObjectStateController::Context(bool isImmediately) const {
  // Built for each test, so it tells whether the object is in a gravity chamber at that moment.
  return {.object = GetInit(), .rotationEnabled = !GetInit().isInGravityChamber(), .isImmediately = isImmediately};
}

bool ObjectStateController::ChecksHoverOf(const InteractableObjectHolderRef& source) const {
  return std::ranges::count(_itemsToCheckForHover, source) != 0;
}

void ObjectStateController::OnHover(const ObjectLocation& draggedObject) { SetHovering(draggedObject, true); }

void ObjectStateController::OnUnHover(const ObjectLocation& draggedObject) { SetHovering(draggedObject, false); }

void ObjectStateController::SetHovering(const ObjectLocation& draggedObject, bool isHovering) {
  // Hovering has nowhere to be noted until PostLoadInit has built the conditions.
  if (!_conditions) {
    Log::Error(FormatText("Trying to {} object before conditions initialized.", isHovering ? "hover" : "unhover"));
    return;
  }
  if (!_conditions->hasHoverInitialized()) Log::Error("Not initialized!");
  _conditions->SetHovering(draggedObject, isHovering);
}

bool ObjectStateController::HasDefaultRotation() const {
  return std::ranges::any_of(_states, &IObjectState::setsRotation);
}

PropertySaveDataPtr ObjectStateController::CreateSaveData() const {
  auto saveData = std::make_shared<SaveData>();
  for (int i = 0; i < std::ssize(_states); ++i) {
    // States with nothing to remember leave a gap: if only the first and third have records, the
    // keys are 0 and 2.
    if (Option<StateRecord> record = _states[i]->CreateRecord()) saveData->states[i] = std::move(*record);
  }
  return saveData;
}

}  // namespace Vozira
