/*
 * Gives a doll a random disease, shows its symptoms and takes them away when it ends. Initialize
 * must run first, since it sets the owner and the patient that the other steps read. From then on
 * a change of held things or of clothes leads to LookForCure, which ends a disease whose cure is
 * met; a cure by tool is never met there and waits for ForceCureCurrent. Tools over the head are
 * tracked apart from this, in a list that observers can follow.
 */
#include "game/characters/diseases_controller.h"

#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "game/interaction/interaction_resolvers.h"
#include "game/interaction/zone_entering.h"
#include "game/objects/object_init.h"

namespace Vozira {

void SpecialObjectsForDisease::Describe(Fields& fields) { fields.Add("_toggleableActions", toggleableActions); }

void DiseasesController::Describe(Fields& fields) {
  fields.Add("_diseases", _diseases).Required();
  fields.Add("_diseasesZoneTypes", _diseasesZoneTypes);
  fields.Add("_specialObjectsForDiseases", _specialObjectsForDiseases);
}

void DiseasesController::Initialize(ObjectInit& owner, Patient patient) {
  _owner = owner;
  _patient = patient;
  for (const auto& [disease, objects] : _specialObjectsForDiseases.pairs()) {
    Deref(objects).toggleableActions.Initialize(owner.audio());
  }
  patient.handheldData.SubscribeWithoutEmit(owner.tracker(), [this] { LookForCure(); });
  patient.appliedClothing.SubscribeWithoutEmit(owner.tracker(), [this] { LookForCure(); });
}

void DiseasesController::StartRandomDisease() {
  // An empty catalog returns before the cure below, so a doll that is already ill keeps its
  // disease.
  const AssetRef<DiseaseData> disease = _diseases->GetRandomDisease();
  if (!disease) return Log::Error(FormatText("{} cannot fall ill: its catalog is empty.", *_owner));
  ForceCureCurrent();
  _currentDisease = disease;
  Spawn(_owner->lifetime(), ShowSymptoms(disease->symptoms.limbDiseaseIndicator, true));
  // The doll may already wear or hold the cure, and no change would follow to reveal it.
  LookForCure();
}

void DiseasesController::LookForCure() {
  const IDiseaseCureSettings* cure = _currentDisease ? _currentDisease->cure.get() : nullptr;
  if (cure && cure->IsMetBy(_patient->handheldData.value(), _patient->appliedClothing.value())) ForceCureCurrent();
}

void DiseasesController::ForceCureCurrent() {
  const AssetRef<DiseaseData> cured = std::exchange(_currentDisease, nullptr);
  if (cured) Spawn(_owner->lifetime(), ShowSymptoms(cured->symptoms.limbDiseaseIndicator, false));
}

Task<> DiseasesController::ShowSymptoms(DiseaseType disease, bool areShown) const {
  const auto objects = _specialObjectsForDiseases.Get(disease);
  if (!objects) co_return;
  TriggeredToggleableActions& actions = (*objects)->toggleableActions;
  // A quick cure would be refused while the symptoms are still appearing.
  while (actions.isPlaying()) co_await Yield();
  co_await actions.InvokeSpecificAction(areShown, _owner->commonArgs(), false);
}

ResolvedInteractions DiseasesController::OfferHeadZone(ZoneEntering& zoneEntering) {
  const Handle<DiseasesController> controller = _owner.Into(*this);
  const Handle<ZoneEntering> tool = zoneEntering;
  // Exit and release share this. It may run after the doll is gone, hence the check.
  const auto leave = [controller, tool] {
    if (controller) controller->OnLeftHeadZone(tool);
  };
  return {.type = InteractionType::ZoneInteraction,
          .onTriggerEnter = [controller, tool] { controller->OnEnteredHeadZone(*tool); },
          .onTriggerExit = leave,
          .onRelease = ThenDrop(leave)};
}

void DiseasesController::OnEnteredHeadZone(ZoneEntering& tool) {
  tool.EnterZone(_diseases->GetZones());
  // The list is copied, changed and set whole, so observers get a new list instead of an edit in
  // place.
  std::vector<Handle<ZoneEntering>> tools = _objectsInHeadZone.value().items();
  tools.emplace_back(tool);
  _objectsInHeadZone.Set(std::move(tools));
}

void DiseasesController::OnLeftHeadZone(const Handle<ZoneEntering>& tool) {
  if (tool) tool->LeaveZone(_diseases->GetZones());
  std::vector<Handle<ZoneEntering>> tools = _objectsInHeadZone.value().items();
  // A tool that is not listed leaves the list unset and its observers undisturbed. One entry goes
  // for each exit.
  const auto found = std::ranges::find(tools, tool);
  if (found == tools.end()) return;
  tools.erase(found);
  _objectsInHeadZone.Set(std::move(tools));
}

}  // namespace Vozira
