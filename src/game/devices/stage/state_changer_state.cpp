/*
 * Binds the stage settings and the steps to content, and carries out the steps' movements.
 * SetShown drops calls that change nothing and hands the rest to the concrete step. The sliding
 * step drives its parts with one tween and measures progress on the first part, so a slide turned
 * round midway goes on from where things stand. Initialize comes first, since it brings the
 * settings and the sounds.
 */
#include "game/devices/stage/state_changer_state.h"

#include "engine/content/fields.h"
#include "game/devices/tween_to_place.h"

namespace Vozira {

void StageSettings::Describe(Fields& fields) {
  fields.Add("appearDuration", appearDuration);
  fields.Add("disappearDuration", disappearDuration);
  fields.Add("appearEase", appearEase);
  fields.Add("disappearEase", disappearEase);
  fields.Add("moveDuration", moveDuration);
  fields.Add("moveEase", moveEase);
  fields.Add("showAudio", showAudio);
  fields.Add("hideAudio", hideAudio);
}

void StateChangerState::SetShown(bool isShown, bool isImmediately) {
  // _isShown starts false, so a first hide does nothing unless it is immediate.
  if (isImmediately || isShown != _isShown) isShown ? ShowInternal(isImmediately) : HideInternal(isImmediately);
  _isShown = isShown;
}

void TweenState::ScenePart::Describe(Fields& fields) {
  fields.Add("_transform", transform).Required();
  fields.Add("_showPosition", showPosition);
  fields.Add("_hidePosition", hidePosition);
}

void TweenState::Describe(Fields& fields) { fields.Add("_sceneParts", _sceneParts).NonEmpty(); }

void TweenState::Initialize(const StageSettings& settings, IAudioManager& audio) {
  StateChangerState::Initialize(settings, audio);
  Transform& first = *At(_sceneParts, 0).transform;
  _showSound = {audio, first, settings.showAudio};
  _hideSound = {audio, first, settings.hideAudio};
}

void TweenState::ShowInternal(bool isImmediately) {
  if (isImmediately) return Jump(true);
  _showSound.PlayOnce();
  // Only the way still to go is paid for: at a hidden share of 0.25, the default 0.3 seconds
  // become 0.075.
  Slide(true, HiddenShare() * settings().appearDuration, settings().appearEase);
}

void TweenState::HideInternal(bool isImmediately) {
  if (isImmediately) return Jump(false);
  _hideSound.PlayOnce();
  Slide(false, (1 - HiddenShare()) * settings().disappearDuration, settings().disappearEase);
}

void TweenState::Jump(bool isShown) {
  // A slide still running would write over the places set below.
  _tweener.Kill();
  for (const ScenePart& part : _sceneParts) part.transform->SetLocalPosition(part.goal(isShown));
}

void TweenState::Slide(bool isShown, float seconds, Ease ease) {
  _tweener.Kill();
  std::vector<Vector3> starts;
  starts.reserve(_sceneParts.size());
  for (const ScenePart& part : _sceneParts) starts.push_back(part.transform->localPosition());
  // The tween keeps its own copies of the parts and their starts. The clamp stops an ease that
  // overshoots from carrying a part past its goal.
  const auto place = [parts = _sceneParts, starts = std::move(starts), isShown](float share) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
      parts[i].transform->SetLocalPosition(Tweened(starts[i], parts[i].goal(isShown), Clamp(share, 0.f, 1.f)));
    }
  };
  _tweener = TweenRange(_sceneParts.front().transform->lifetime(), 0.f, 1, seconds, place).SetEase(ease);
}

float TweenState::HiddenShare() const {
  const ScenePart& first = _sceneParts.front();
  // Projects the first part onto the way from shown to hidden: shown at x = 0, hidden at 4 and now
  // at 1, the dot products are 4 and 16, so the share is 0.25.
  const Vector3 way = first.hidePosition - first.showPosition;
  return InverseLerp(0, glm::dot(way, way), glm::dot(first.transform->localPosition() - first.showPosition, way));
}

void MoveTransformState::Describe(Fields& fields) {
  fields.Add("_object", _object).Required();
  fields.Add("_position", _position).Required();
}

void MoveTransformState::ShowInternal(bool) {
  TweenToPlaceOf(*_object, *_position, settings().moveDuration).SetEase(settings().moveEase);
}

void EnableDisableState::Describe(Fields& fields) {
  fields.Add("_enableDisableObject", _enableDisableObject).Required();
}

}  // namespace Vozira
