/*
 * Runs a group of placement animations on one transform as if they were one, and reports kinds or
 * named assets that occur twice. A container is itself an animation, so groups can nest: the asset
 * holds the members and the container hands its calls on to it. Members get the same arguments and
 * are started one after another within one call. Playback does not test members for null and
 * relies on the rule set where the fields are described.
 */
#include "game/interaction/placement/animation_container.h"

#include "core/ordered_map.h"
#include "engine/content/fields.h"

namespace Vozira {
namespace {

const AnimationContainerData* NestedData(const IAnimation& animation) {
  const auto* container = dynamic_cast<const AnimationContainer*>(&animation);
  return container ? container->GetAnimationData().get() : nullptr;
}

Option<CustomError> FindDuplicates(const std::vector<std::string>& names) {
  OrderedMap<std::string, int> counts;
  // An asset that is written in place has no name, and cannot be met twice.
  for (const std::string& name : names) counts[name] += !name.empty();
  std::string lines;
  for (const auto& [name, count] : counts) {
    // For the names A, B and B the message lists [B, 2]; A, met once, is left out.
    if (count > 1) lines += FormatText("\n[{}, {}]", name, count);
  }
  if (lines.empty()) return None;
  return CustomError{"Duplicate animation types detected: " + lines};
}

}  // namespace

void AnimationContainerData::Describe(Fields& fields) {
  fields.Add("animations", _animations)
      .Must([](const auto& all) { return std::count(all.begin(), all.end(), nullptr) == 0; }, "hold no null");
}

std::vector<CustomError> AnimationContainerData::Validate() const {
  if (Option<CustomError> error = ValidateAll({name()})) return {*error};
  return {};
}

Option<CustomError> AnimationContainerData::ValidateAll(std::vector<std::string> names) const {
  std::vector<const AnimationContainerData*> nested;
  for (const auto& member : _animations) {
    if (!member) continue;
    const IAnimation& animation = *member;
    const AnimationContainerData* data = NestedData(animation);
    // A nested container counts under its asset's name, so two containers with different assets
    // may stand side by side.
    names.push_back(data ? data->name() : ShortTypeName(typeid(animation)));
    if (data) nested.push_back(data);
  }
  Option<CustomError> error = FindDuplicates(names);
  // The descent comes after the check of this level: a named asset that contains itself is by now
  // in `names` twice, which gives an error here instead of an endless recursion.
  for (const AnimationContainerData* data : nested) {
    if (!error) error = data->ValidateAll(names);
  }
  return error;
}

AnimationDispose AnimationContainerData::Animate(Transform& transform, bool isImmediately, Vector3 snapOffset) const {
  std::vector<AnimationDispose> runs;
  runs.reserve(_animations.size());
  for (const auto& animation : _animations) runs.push_back(animation->Animate(transform, isImmediately, snapOffset));
  return [runs = std::move(runs)] {
    for (const AnimationDispose& stop : runs) stop();
  };
}

float AnimationContainerData::duration() const {
  // Members run side by side, so 0.5 and 0.2 give 0.5, not 0.7.
  float longest = 0;
  for (const auto& animation : _animations) longest = std::max(longest, animation->duration());
  return longest;
}

void AnimationContainer::Describe(Fields& fields) { fields.Add("animationContainerData", _data).Required(); }

AnimationDispose AnimationContainer::Animate(Transform& transform, bool isImmediately, Vector3 snapOffset) {
  return _data->Animate(transform, isImmediately, snapOffset);
}

Vector3 AnimationContainer::GetFinalPosition(Vector3 snapParentPosition, Vector3 snapOffset, Transform&) {
  return snapParentPosition + snapOffset;
}

}  // namespace Vozira
