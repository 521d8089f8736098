/*
 * Decides whether a landing food leaves a stain and how it is coloured, tells which objects cut
 * food and which snap types count as food, and supplies the two collider multipliers.
 * Food::StainColor has the chance scaled here before it rolls, and Food::LeaveStain then asks for
 * the stain itself. The multipliers live in the settings store, with the fields of the asset as
 * fallback, so the setters, the console buttons and Food::Colliders::Apply meet there. Init comes
 * first, since it hands the audio to the actions that foods start later.
 */
#include "game/food/food_settings.h"

#include <algorithm>

#include "core/log.h"
#include "engine/content/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/system/settings_store.h"
#include "game/objects/capabilities/surface.h"
#include "game/states/color_changer.h"
#include "services/contracts/dev_console.h"

namespace Vozira {
namespace {

/// The console groups the food buttons under this, followed by the sizes at the start.
constexpr std::string_view kConsoleCategory = "Food collider sizes (restart game after applying!). ";
/// The multipliers that the developer console offers, as fractions of the designed size.
constexpr std::array kConsoleMultipliers{0.1f, 0.25f, 0.5f, 0.75f, 1.f, 1.25f, 1.5f, 1.75f, 2.f, 3.f};

/// A stored multiplier, which is one that the console offers, or the designed one.
float StoredMultiplier(std::string_view key, float designed) {
  // The ends of the list serve as the bounds, here 0.1 and 3, so the list must stay in ascending
  // order when a multiplier is added.
  return SettingsStore::Current().GetFloatWithin(key, designed, kConsoleMultipliers.front(),
                                                 kConsoleMultipliers.back());
}

// Gives the change against the designed size: 1.25 becomes 0.25 and gets a plus, 0.75 becomes
// -0.25 and gets no added sign, and 1 becomes 0, which counts as a plus.
std::string ChangeText(float multiplier) {
  const Percentage change(multiplier - 1);
  return change.value() >= 0 ? "+" + change.ToString() : change.ToString();
}

}  // namespace

void StainData::Describe(Fields& fields) {
  fields.Add("_stainTemplate", stainTemplate).Required();
  fields.Add("_actionsOnSpawn", actionsOnSpawn);
  fields.Add("_surfaceTypeFilter", surfaceTypeFilter);
  fields.Add("_minFallDistance", minFallDistance);
  fields.Add("_chanceMultiplierIfFallNonZero", chanceMultiplierIfFallNonZero);
}

Percentage StainData::ApplyChanceMultiplier(Percentage chance, float fallDistance) const {
  return fallDistance > 0 ? Percentage(chance.value() * chanceMultiplierIfFallNonZero) : chance;
}

// The surface is only asked for its types here. The stain comes back not yet snapped to it:
// Food::LeaveStain does that once it has judged that the stain shows, or destroys it.
ObjectInit* StainData::MaybeSpawnStain(Vector3 position, const PostLoadInitCommonArgs& commonArgs, Color color,
                                       float fallDistance, const ISurface& surface) const {
  // A fall of exactly the minimum still stains, so the default of 0 lets a fall of 0 through. This
  // and the next two checks come before the spawn, so a refusal leaves no object behind.
  if (fallDistance < minFallDistance) return nullptr;
  if (surfaceTypeFilter && !surface.getSurfaceTypes().contains(*surfaceTypeFilter)) return nullptr;
  // A house already stained all over takes no more until some is washed off.
  if (!Spawning::HasRoomFor(stainTemplate.address(), commonArgs.resolver)) return nullptr;
  ObjectInit* stain = Spawning::Spawn(position, stainTemplate.address(), commonArgs.resolver);
  if (!stain) return nullptr;
  Transform& transform = stain->transform();
  // The spawn took the depth of the food; now x and y stay and the depth becomes 0 relative to the
  // parent.
  transform.SetLocalPosition(Vector3(Vector2(transform.localPosition()), 0));
  // A template without this property is logged but not refused: its sprites are tinted directly
  // below, and the stain is still returned.
  if (auto* changer = stain->GetProperty<IColorChanging>()) {
    changer->ApplyColor(color);
  } else {
    Log::Error(
        FormatText("Stain template `{}` does not have a `{}` property!", stainTemplate.address(), "ColorChanger"));
  }
  for (SpriteRenderer* renderer : stain->entity().GetComponentsInChildren<SpriteRenderer>()) renderer->SetColor(color);
  actionsOnSpawn.Start(transform, commonArgs, {.isImmediate = false, .colorOverride = color});
  return stain;
}

void FoodSettings::Describe(Fields& fields) {
  fields.Add("_sliceableZoneType", _sliceableZoneType);
  fields.Add("_stainData", _stainData);
  fields.Add("_objectsThatSliceFood", _objectsThatSliceFood);
  fields.Add("_foodSnapTypes", _foodSnapTypes);
  fields.Add("_sliceActions", _sliceActions);
  fields.Add("_snapActions", _snapActions);
  fields.Add("_unSnapActions", _unSnapActions);
  fields.Add("_dragColliderSizeMulti", _dragColliderSizeMulti);
  fields.Add("_snapColliderSizeMulti", _snapColliderSizeMulti);
  fields.Add("_delaySlicing", _delaySlicing);
  fields.Add("_loopSlicingActions", _loopSlicingActions);
  fields.Add("_multiplyBurnLevelWithStainChance", _multiplyBurnLevelWithStainChance);
}

void FoodSettings::Init(IAudioManager& audio) {
  _sliceActions.InitializeWithAudio(audio);
  _snapActions.InitializeWithAudio(audio);
  _unSnapActions.InitializeWithAudio(audio);
  _stainData.Init(audio);
  // Console entries outlive the scene, so they reach the settings through the store alone.
  DevConsole::Instance().onFirstOpen().Subscribe(
      [drag = _dragColliderSizeMulti, snap = _snapColliderSizeMulti] { AddConsoleButtons(drag, snap); });
}

void FoodSettings::AddConsoleButtons(float dragDefault, float snapDefault) {
  DevConsole& console = DevConsole::Instance();
  // Every visit to the house asks for the buttons, and the console keeps them for the whole run.
  const bool isAdded = std::ranges::any_of(
      console.entries(), [](const DevConsole::Entry& entry) { return entry.category.starts_with(kConsoleCategory); });
  // Only the start of the category is compared, because its end holds sizes that may differ by the
  // next visit.
  if (isAdded) return;
  const auto read = [](std::string_view key, float fallback) { return Percentage(StoredMultiplier(key, fallback)); };
  const std::string category =
      std::string(kConsoleCategory) + FormatText("At start was drag={} and snap={}.",
                                                 read(kDragMultiplierKey, dragDefault).ToString(),
                                                 read(kSnapMultiplierKey, snapDefault).ToString());
  for (const float multiplier : kConsoleMultipliers) {
    const auto store = [multiplier](std::string_view key) {
      // The button keeps a view of the key, not a copy, so the key must outlive the console entry,
      // as the two static constants do.
      return [key, multiplier] {
        SettingsStore::Current().SetFloat(key, multiplier);
        SettingsStore::Current().Save();
      };
    };
    console.CreateButton(FormatText("{} {}", "Dragging", ChangeText(multiplier)), category, store(kDragMultiplierKey));
    console.CreateButton(FormatText("{} {}", "Snapping", ChangeText(multiplier)), category, store(kSnapMultiplierKey));
  }
}

// Food::KnifeValue asks this of what lies in the food's zone, and then also wants the object held.
// With an empty list nothing counts as a knife.
bool FoodSettings::IsKnife(const ObjectInit& object) const {
  const InteractableObjectHolderRef source = object.GetSource();
  return std::ranges::find(_objectsThatSliceFood, source) != _objectsThatSliceFood.end();
}

bool FoodSettings::IsFoodSnapType(const Marker<SnapType>& type) const {
  return std::ranges::find(_foodSnapTypes, type) != _foodSnapTypes.end();
}

Percentage FoodSettings::dragColliderSizeMulti() const {
  return Percentage(StoredMultiplier(kDragMultiplierKey, _dragColliderSizeMulti));
}

// Writes the store, which the getter reads, and the field, its fallback, so that both agree.
// Colliders keep their size until Food::Colliders::Apply next runs.
void FoodSettings::SetDragColliderSizeMulti(Percentage multiplier) {
  SettingsStore::Current().SetFloat(kDragMultiplierKey, multiplier.value());
  _dragColliderSizeMulti = multiplier.value();
}

Percentage FoodSettings::snapColliderSizeMulti() const {
  return Percentage(StoredMultiplier(kSnapMultiplierKey, _snapColliderSizeMulti));
}

// The snap box can also be what Food::reachForStacking returns, so this changes that reach too.
void FoodSettings::SetSnapColliderSizeMulti(Percentage multiplier) {
  SettingsStore::Current().SetFloat(kSnapMultiplierKey, multiplier.value());
  _snapColliderSizeMulti = multiplier.value();
}

}  // namespace Vozira
