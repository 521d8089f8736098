#pragma once

#include "game/states/condition_questions.h"

namespace Vozira {

/// Reads an object's facts as they are at the moment of each question. It subscribes to nothing, is silent about
/// missing properties, and cannot tell what hovers.
class ConditionsSamplable final : public IConditions {
 public:
  explicit ConditionsSamplable(ObjectInit& item);

  Option<std::vector<ObjectLocation>> hoveredObjects() override;
  Option<DraggedCondition> dragged() override;
  Option<HandHeldCondition> handHeld() override;
  Option<ZoneCondition> zones() override;
  SpecialLocationCondition specialLocation() override;
  Option<SnappedToSomethingCondition> snappedToSomething() override;
  Option<SnappedToCharacterCondition> snappedToCharacter() override;
  SnappedToSurfaceCondition snappedToSurface() override;
  Option<SnappedToSomethingCondition> snapperChainIsSnappedToSomething() override;
  Option<SnappedToSurfaceCondition> snapperChainIsSnappedToSurface() override;
  Option<HasSnappedObjectCondition> snappedObjects() override;
  Option<HasSnappedCharacterCondition> snappedCharacters() override;
  Option<SurfaceHasSomethingSnappedToItCondition> surfaceHasSnappedToIt() override;
  Option<HasObjectsInZoneCondition> objectsInZone() override;
  Option<HasLiquidCondition> hasLiquid() override;
  Option<DoorIsOpenCondition> doorIsOpen() override;
  Option<DoorIsLockedCondition> doorIsLocked() override;
  Option<IsToggleableEnabledCondition> isToggleableEnabled() override;
  IsOtherToggleableEnabledCondition IsOtherToggleableEnabled(const ToggleClickableForwarder& forwarder) override;
  OtherObjectRequirementsCondition OtherObjects(const InteractableObjectHolderRef& source) override;

 private:
  /// The object at the end of its chain of snaps. Null without a snapper.
  ObjectInit* chainEnd() const;

  Handle<ObjectInit> _item;
};

}  // namespace Vozira
