// What snappers and holders say about themselves, and the rule that pairs them.
#pragma once

#include <span>
#include <string>
#include <variant>

#include "game/actions/triggered_actions.h"
#include "game/objects/expression_type.h"
#include "game/objects/markers.h"

namespace Engine {
class AudioClip;
}

namespace Vozira {

class TriggerForwarder;

/// Which point of a snapped object goes to the holder's place.
enum class SnapOffset { TransformCenter = 0, BottomOffset = 1 };

/// Whether a snapped object can only be dragged off again, or also goes on meeting others.
enum class AfterSnapBehaviour { Dragged = 1, InteractableWithOtherObjects = 2 };

/// An entry of an ordinary snapper.
struct DefaultSnapperType {
  Marker<SnapType> snapType;
  AfterSnapBehaviour afterSnapBehaviour = AfterSnapBehaviour::Dragged;
  TriggeredActionsWithTarget onSnapActions;
  TriggeredActionsWithTarget onUnsnapActions;
  SnapOffset snapOffset = SnapOffset::TransformCenter;

  void Describe(Fields& fields);
  bool operator==(const DefaultSnapperType&) const = default;
};

/// The entry of a snapper that is a doll.
struct CharacterSnapperType {
  void Describe(Fields&) {}
  bool operator==(const CharacterSnapperType&) const = default;
};

/// An entry of a holder for ordinary snappers.
struct DefaultHolderType {
  Marker<SnapType> snapType;
  AssetRef<AudioClip> snapSoundOverride;
  /// When set, the one part of the holder that takes this type.
  Handle<TriggerForwarder> specificTriggerForwarder;

  void Describe(Fields& fields);
};

/// An entry of a holder for dolls: a seat or a bed, and how the doll behaves on it.
struct CharacterHolderType {
  Option<ExpressionType> maybeSnapExpression;
  bool leftHandBusy = false;
  bool rightHandBusy = false;
  bool hasSpecialAnimation = false;
  std::string characterAnimation;
  Marker<CharacterSnapType> type;

  void Describe(Fields& fields);
  bool operator==(const CharacterHolderType&) const = default;
};

// Content writes the first case as its snap type's name or as its fields, and a doll's with {"type": "Character…Type"}.
using SnapperSnapType = std::variant<DefaultSnapperType, CharacterSnapperType>;
using HolderSnapType = std::variant<DefaultHolderType, CharacterHolderType>;

/// An ordinary snapper's entry, and the part of the holder that its match asks for.
struct DefaultSnapPair : DefaultSnapperType {
  Handle<TriggerForwarder> specificTriggerForwarder;

  bool operator==(const DefaultSnapPair&) const = default;
  std::string ToString() const;
};

/// A doll on a seat or a bed.
struct CharacterSnapPair {
  CharacterHolderType holderType;

  bool operator==(const CharacterSnapPair&) const = default;
};

/// A snapper's entry and a holder's that fit each other.
struct ResolvedSnapTypePair : std::variant<DefaultSnapPair, CharacterSnapPair> {
  using variant::variant;

  /// Null for the other case.
  const DefaultSnapPair* AsDefault() const { return std::get_if<DefaultSnapPair>(this); }
  const CharacterSnapPair* AsCharacter() const { return std::get_if<CharacterSnapPair>(this); }
  SnapOffset snapOffset() const { return AsDefault() ? AsDefault()->snapOffset : SnapOffset::TransformCenter; }

  bool operator==(const ResolvedSnapTypePair&) const = default;
  std::string ToString() const { return AsDefault() ? AsDefault()->ToString() : "CharacterSnapPair"; }
};

namespace SnapTypes {

/// Ordinary entries fit when their snap types are equal. A doll fits every entry for dolls.
Option<ResolvedSnapTypePair> IsSnapperMatched(const SnapperSnapType& snapperType, const HolderSnapType& holderType);

/// The first of the holder's entries that any of the snapper's fits.
Option<ResolvedSnapTypePair> TryInteractSnapTypes(std::span<const HolderSnapType> holderTypes,
                                                  std::span<const SnapperSnapType> snapperTypes);

}  // namespace SnapTypes
}  // namespace Vozira

template <>
struct Engine::FieldReader<Vozira::SnapperSnapType> {
  static void Read(const FieldValue& value, Vozira::SnapperSnapType& target);
};

template <>
struct Engine::FieldReader<Vozira::HolderSnapType> {
  static void Read(const FieldValue& value, Vozira::HolderSnapType& target);
};
