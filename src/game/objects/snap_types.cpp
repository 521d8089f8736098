/*
 * Reads snap entries from content and decides which snapper entry fits which holder entry. Either
 * side is a variant of an ordinary case and a case for dolls, and one template reads both. A match
 * copies what it needs from the two entries into a pair, which therefore does not point back into
 * the lists it came from.
 */
#include "game/objects/snap_types.h"

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"
#include "game/interaction/trigger_forwarder.h"

namespace Vozira {
namespace {

template <class Ordinary, class ForDolls>
void ReadEntry(const FieldValue& value, std::variant<Ordinary, ForDolls>& entry) {
  const std::string ordinaryName = ShortTypeName(typeid(Ordinary));
  const std::string kind = value.Has("type") ? value["type"].AsText() : ordinaryName;
  // Plain text gives only the snap type. `emplace` starts from a fresh entry, so the other fields
  // have their defaults, such as `Dragged` for a snapper.
  if (value.isText()) {
    value.Read(entry.template emplace<Ordinary>().snapType);
  } else if (kind == ordinaryName) {
    // The tag that chose the case is no field of any `Describe` here, so its key is named
    // separately. Fields without a tag also land in this branch.
    LoadFields(value, entry.template emplace<Ordinary>(), "type");
  } else if (kind == ShortTypeName(typeid(ForDolls))) {
    LoadFields(value, entry.template emplace<ForDolls>(), "type");
  } else {
    value.Fail(FormatText("expected a {} or a {}", ordinaryName, ShortTypeName(typeid(ForDolls))));
  }
}

}  // namespace

void DefaultSnapperType::Describe(Fields& fields) {
  fields.Add("_snapType", snapType);
  fields.Add("_afterSnapBehaviour", afterSnapBehaviour);
  fields.Add("_onSnapActions", onSnapActions);
  fields.Add("_onUnsnapActions", onUnsnapActions);
  fields.Add("_snapOffset", snapOffset);
}

void DefaultHolderType::Describe(Fields& fields) {
  fields.Add("_snapType", snapType);
  fields.Add("_snapSoundOverride", snapSoundOverride);
  fields.Add("_specificTriggerForwarder", specificTriggerForwarder);
}

void CharacterHolderType::Describe(Fields& fields) {
  fields.Add("_maybeSnapExpression", maybeSnapExpression);
  fields.Add("_leftHandBusy", leftHandBusy);
  fields.Add("_rightHandBusy", rightHandBusy);
  fields.Add("_hasSpecialAnimation", hasSpecialAnimation);
  fields.Add("_characterAnimation", characterAnimation);
  // The same key as in an ordinary holder, but here it names a `CharacterSnapType`.
  fields.Add("_snapType", type);
}

std::string DefaultSnapPair::ToString() const {
  return FormatText(
      "DefaultSnapPair(snapType: {}, afterSnapBehaviour: {}, onSnapActions: {}, onUnsnapActions: {}, "
      "specificTriggerForwarder: {}, snapOffset: {})",
      snapType, afterSnapBehaviour, onSnapActions, onUnsnapActions,
      specificTriggerForwarder ? specificTriggerForwarder->name() : "None", snapOffset);
}

Option<ResolvedSnapTypePair> SnapTypes::IsSnapperMatched(const SnapperSnapType& snapperType,
                                                         const HolderSnapType& holderType) {
  const auto* snapper = std::get_if<DefaultSnapperType>(&snapperType);
  if (const auto* seat = std::get_if<CharacterHolderType>(&holderType)) {
    // An ordinary snapper never takes a seat. For a doll, the seat's `type` is not compared, only
    // carried along in the pair.
    if (snapper) return None;
    return ResolvedSnapTypePair(CharacterSnapPair{*seat});
  }
  const auto& holder = std::get<DefaultHolderType>(holderType);
  // A null `snapper` means a doll, which must be ruled out before its snap type is read.
  if (!snapper || snapper->snapType != holder.snapType) return None;
  return ResolvedSnapTypePair(DefaultSnapPair{*snapper, holder.specificTriggerForwarder});
}

Option<ResolvedSnapTypePair> SnapTypes::TryInteractSnapTypes(std::span<const HolderSnapType> holderTypes,
                                                             std::span<const SnapperSnapType> snapperTypes) {
  // The holder's order outranks the snapper's: a holder with A, B and a snapper with B, A pair on
  // A.
  for (const HolderSnapType& holderType : holderTypes) {
    for (const SnapperSnapType& snapperType : snapperTypes) {
      if (Option<ResolvedSnapTypePair> pair = IsSnapperMatched(snapperType, holderType)) return pair;
    }
  }
  return None;
}

}  // namespace Vozira

// The variant's order of cases matters: its first is what `ReadEntry` assumes for an entry without
// a tag.
void Engine::FieldReader<Vozira::SnapperSnapType>::Read(const FieldValue& value, Vozira::SnapperSnapType& target) {
  Vozira::ReadEntry(value, target);
}

void Engine::FieldReader<Vozira::HolderSnapType>::Read(const FieldValue& value, Vozira::HolderSnapType& target) {
  Vozira::ReadEntry(value, target);
}
