/*
 * Turns a change in what is snapped on the scale into one tween that carries both the displayed
 * number and the platform's height to their new values. The number last shown is also the stored
 * weight, so a count that is interrupted goes on from what the player sees. Saving covers the
 * object's location and the holder's contents; the weight is worked out again from those contents.
 */
#include "game/devices/clinic/scales.h"

#include <cstdlib>

#include "engine/content/fields.h"
#include "engine/text/text_mesh.h"
#include "engine/tweening/tween.h"
#include "game/objects/capabilities/traits.h"

namespace Vozira {
namespace {

constexpr float kShortestCountSeconds = 0.5f;  ///< Even a count to the same weight takes this long.

}  // namespace

void Scales::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_snapperHolder", _snapperHolder);
  fields.Add("_textMesh", _textMesh).Required();
  fields.Add("_movablePart", _movablePart).Required();
  fields.Add("_localMoveRange", _localMoveRange);
  // Positive because OnNewObjectSnapped divides by it.
  fields.Add("_weightForMaxMove", _weightForMaxMove).Positive();
  fields.Add("_scalesApplyingWeightDuration", _scalesApplyingWeightDuration);
}

std::unique_ptr<ObjectInit> Scales::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<ScalesInit>(*this, args);
}

ScalesInit::ScalesInit(Scales& backing, const ObjectInitArgs& args) : ObjectInit(args), _backing(backing) {
  _backing._snapperHolder.Initialize(*this);
  _backing._snapperHolder.currentlySnapped().Subscribe(
      tracker(), [this](const SharedList<SnappedState>& snapped) { OnNewObjectSnapped(snapped); });
}

void ScalesInit::OfferProperties(PropertyQuery& query) {
  query.Offer(_backing._snapperHolder);
  ObjectInit::OfferProperties(query);
}

void ScalesInit::SetStateFromSave(const ISaveData& record, const RestoreContext& context) {
  const auto& saved = record.As<ScalesSaveData>();
  // The cast gives null for an absent record or one of another type, and the holder then stays as
  // it is.
  if (const auto* holderRecord = dynamic_cast<const SnapperHolder::SaveData*>(saved.snapperHolderSave.get())) {
    _backing._snapperHolder.SetStateFromSave(*holderRecord, context);
  }
}

void ScalesInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  ObjectInit::PostLoad(commonArgs);
  _backing._snapperHolder.PostLoad(commonArgs);
}

SaveDataPtr ScalesInit::CreateSaveData() const {
  auto record = std::make_shared<ScalesSaveData>();
  record->location = objectLocation();
  record->snapperHolderSave = _backing._snapperHolder.CreateSaveData();
  return record;
}

// Kills the running tween first, since its next step would overwrite the weight and height that
// the new one starts from. An entry without an object, or whose object has no weight to offer,
// adds nothing.
void ScalesInit::OnNewObjectSnapped(const SharedList<SnappedState>& snappedStates) {
  _scalesMoveTween.Kill();
  std::uint32_t total = 0;
  for (const SnappedState& state : snappedStates) {
    if (!state.holderData.snapperObject) continue;
    if (auto* weighable = state.holderData.snapperObject->GetProperty<IWeighable>()) total += weighable->GetWeight();
  }
  // Signed: the count runs down as well as up.
  const std::uint32_t initial = _currentWeight;
  const auto change = static_cast<std::int64_t>(total) - static_cast<std::int64_t>(initial);
  Transform& platform = *_backing._movablePart;
  // Read from the platform itself, so a move cut short continues without a jump.
  const float startY = platform.localPosition().y;
  const float endY = _backing._localMoveRange.Lerp(static_cast<float>(total) / _backing._weightForMaxMove);
  // With the default settings a change of 25 gives a share of 0.5 and so 1.5 * 0.5 + 0.5 = 1.25
  // seconds; 50 or more takes the full 2.
  const float share = Clamp01(static_cast<float>(std::llabs(change)) / _backing._weightForMaxMove);
  const float seconds =
      (_backing._scalesApplyingWeightDuration - kShortestCountSeconds) * share + kShortestCountSeconds;

  Handle<Transform> movable = _backing._movablePart;
  // The start values are captured by copy, because the steps run after this method has returned.
  _scalesMoveTween = TweenRange(lifetime(), 0.f, 1.f, seconds, [this, movable, initial, change, startY, endY](float v) {
                       // Within 0 to 1 the weight stays between the old and new sums, so it cannot
                       // be negative when cast to unsigned. From 40 down to 10, v = 0.5 gives 0.5
                       // * -30 + 40 = 25.
                       v = Clamp01(v);
                       const float weight = v * static_cast<float>(change) + static_cast<float>(initial);
                       ShowWeight(static_cast<std::uint32_t>(RoundToInt(weight)));
                       Vector3 local = movable->localPosition();
                       local.y = startY + v * (endY - startY);
                       movable->SetLocalPosition(local);
                     }).SetEase(Ease::OutQuad);
}

void ScalesInit::ShowWeight(std::uint32_t weight) {
  _currentWeight = weight;
  _backing._textMesh->SetText(std::to_string(weight));
}

std::unique_ptr<ObjectInit> WeighingScale::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<WeighingScaleInit>(args);
}

}  // namespace Vozira
