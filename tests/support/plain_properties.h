// The least that the rules need of a food and of a doll. A test registers them itself.
#pragma once

#include "engine/content/fields.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/edibles.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/serialized_interactable.h"
#include "game/objects/spawning.h"

namespace Vozira {

/// A food that may name the top of its stack.
class PlainFood final : public ISerializedInteractable, public IFood {
 public:
  void Describe(Fields& fields) override { fields.Add("top", _top); }
  Color GetColor() const override { return Color::kWhite; }
  Option<TemplateAddress> isStackWithItemOnTop() const override { return _top.Map(&BundleAssetRef::address); }
  void OnLanded(Vector2, float) override {}

 private:
  Option<InteractableObjectHolderBundleAssetRef> _top;
};

/// A doll that only holds things, and lies back in a chair as far as it is told.
class Hands final : public ISerializedInteractable, public ICharacter {
 public:
  void Describe(Fields& fields) override { fields.Add("_isPregnant", _isPregnant); }
  Option<ResolvedInteractions> ResolveLeftHandHold(const TriggerObject&) override { return None; }
  Option<ResolvedInteractions> ResolveRightHandHold(const TriggerObject&) override { return None; }
  Option<ResolvedInteractions> ResolveHead(const TriggerObject&) override { return None; }
  Option<ResolvedInteractions> ResolveWholeCharacter(const TriggerObject&) override { return None; }
  Option<ResolvedInteractions> ResolveBody(const TriggerEvaluation&) override { return None; }
  void HoldInHand(IHandHeld& item, bool isLeftHand, bool isImmediately) override {
    item.GetSnapTransform().SetParent(&GetInit().transform());
    item.SnapToHand(*this, isLeftHand, isImmediately);
  }
  void TryDropItem(IHandHeld& item) override { item.GetSnapTransform().SetParent(nullptr); }
  void SetDentistChairValue(float value) const override { chairValue = value; }
  bool isPregnant() const override { return _isPregnant; }

  mutable float chairValue = 0;

 private:
  bool _isPregnant = false;
};

}  // namespace Vozira
