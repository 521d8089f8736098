#include "game/states/requirements.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "game/states/conditions_samplable.h"
#include "game/states/toggle_clickable_forwarder.h"

namespace Vozira {
namespace {

/// Judges a fact by `meets`, which is a test or one of the record's flags.
template <class Record, class Meets>
Verdict Judge(const Option<Record>& fact, Meets meets) {
  return fact ? Verdict{std::invoke(meets, *fact), fact->isImmediately} : Verdict{};
}

template <class Record>
Verdict JudgeFlag(const Option<Record>& fact, bool Record::* flag, bool wanted = true) {
  return Judge(fact, [&](const Record& record) { return record.*flag == wanted; });
}

bool Overlap(const auto& some, const auto& others) { return std::ranges::find_first_of(some, others) != some.end(); }

/// A finger carries it.
struct DraggedRequirement final : IRequirement {
  Verdict Test(IConditions& facts) const override { return JudgeFlag(facts.dragged(), &DraggedCondition::isDragged); }
};

/// A doll holds it, in either hand unless one is named.
struct HandHeldRequirement final : IRequirement {
  void Describe(Fields& fields) override { fields.Add("_isLeftHand", isLeftHand); }
  Verdict Test(IConditions& facts) const override {
    return Judge(facts.handHeld(), [this](const HandHeldCondition& hand) {
      return hand.isHandHeld && (!isLeftHand || *isLeftHand == hand.isLeftHand);
    });
  }

  Option<bool> isLeftHand;
};

/// It is in a zone of one of these types.
struct ZoneRequirement final : IRequirement {
  void Describe(Fields& fields) override { fields.Add("_zones", zones); }
  Verdict Test(IConditions& facts) const override {
    return Judge(facts.zones(), [this](const ZoneCondition& in) { return Overlap(zones, in.currentZones); });
  }

  ZoneTypes zones;
};

/// It is in that special place or, when none is named, in the house.
struct SpecialLocationRequirement final : IRequirement {
  void Describe(Fields& fields) override { fields.Add("_maybeLocation", maybeLocation); }
  Verdict Test(IConditions& facts) const override { return {facts.specialLocation().maybeLocation == maybeLocation}; }

  Option<SpecialLocationEnum> maybeLocation;
};

/// One of these objects is being dragged over it.
struct IsHoveredByRequirement final : IRequirement {
  void Describe(Fields& fields) override { fields.Add("_items", items); }
  Option<std::span<const InteractableObjectHolderRef>> hoverItems() const override { return std::span(items); }
  Verdict Test(IConditions& facts) const override {
    const auto hovering = facts.hoveredObjects();
    if (!hovering) Log::Error("Not initialized!");
    return {hovering && Overlap(items, *hovering | std::views::transform(&ObjectLocation::GetSource))};
  }

  std::vector<InteractableObjectHolderRef> items;
};

/// Lists the types of carrier that will do or, as a blacklist, those that will not. No carrier at all never does.
template <class Type>
struct CarrierRequirement : IRequirement {
  void Describe(Fields& fields) override {
    fields.Add("_snapTypes", snapTypes);
    fields.Add("_isBlacklist", isBlacklist);
  }

  bool Accepts(const SnappedToSomethingCondition& snap) const {
    return snap.maybeSnapType && Overlap(snapTypes, std::views::single(snap.maybeSnapType)) != isBlacklist;
  }
  bool Accepts(const SnappedToSurfaceCondition& surface) const {
    return surface.types && Overlap(snapTypes, *surface.types) != isBlacklist;
  }
  template <class Record>
  Verdict JudgeCarrier(const Option<Record>& fact) const {
    return Judge(fact, [this](const Record& carrier) { return Accepts(carrier); });
  }

  std::vector<Marker<Type>> snapTypes;
  bool isBlacklist = false;
};

/// It sits in a holder.
struct SnappedToSomethingRequirement final : CarrierRequirement<SnapType> {
  Verdict Test(IConditions& facts) const override { return JudgeCarrier(facts.snappedToSomething()); }
};

/// The end of its chain of snaps sits in a holder.
struct SnapperChainIsSnappedToSomethingRequirement final : CarrierRequirement<SnapType> {
  Verdict Test(IConditions& facts) const override { return JudgeCarrier(facts.snapperChainIsSnappedToSomething()); }
};

/// It lies on a surface.
struct SnappedToSurfaceRequirement final : CarrierRequirement<SurfaceType> {
  Verdict Test(IConditions& facts) const override { return JudgeCarrier(Some(facts.snappedToSurface())); }
};

/// The end of its chain of snaps lies on a surface.
struct SnapperChainIsSnappedToSurfaceRequirement final : CarrierRequirement<SurfaceType> {
  Verdict Test(IConditions& facts) const override { return JudgeCarrier(facts.snapperChainIsSnappedToSurface()); }
};

/// It is snapped through a pair for dolls.
struct SnappedToCharacterRequirement final : IRequirement {
  Verdict Test(IConditions& facts) const override {
    return JudgeFlag(facts.snappedToCharacter(), &SnappedToCharacterCondition::isSnapped);
  }
};

/// Its holder carries something by one of these types.
struct SomethingSnappedRequirement final : IRequirement {
  void Describe(Fields& fields) override { fields.Add("_snapTypes", snapTypes); }
  Verdict Test(IConditions& facts) const override {
    return Judge(facts.snappedObjects(), [this](const auto& load) { return Overlap(snapTypes, load.snapTypes); });
  }

  std::vector<Marker<SnapType>> snapTypes;
};

/// Its holder carries a doll.
struct HasSnappedCharacterRequirement final : IRequirement {
  Verdict Test(IConditions& facts) const override {
    return JudgeFlag(facts.snappedCharacters(), &HasSnappedCharacterCondition::hasSnappedCharacters);
  }
};

/// Its surface is in use, or is bare.
struct SurfaceHasSomethingSnappedToItRequirement final : IRequirement {
  void Describe(Fields& fields) override { fields.Add("_surfaceHasSnappedToIt", isInUse); }
  Verdict Test(IConditions& facts) const override {
    return JudgeFlag(facts.surfaceHasSnappedToIt(), &SurfaceHasSomethingSnappedToItCondition::hasSomethingSnappedToIt,
                     isInUse);
  }

  bool isInUse = false;
};

/// Something is in its zone.
struct HasObjectsInZoneRequirement final : IRequirement {
  Verdict Test(IConditions& facts) const override {
    return JudgeFlag(facts.objectsInZone(), &HasObjectsInZoneCondition::hasObjectsInZoneCondition);
  }
};

/// It holds a drink, or is empty.
struct HasLiquidRequirement final : IRequirement {
  void Describe(Fields& fields) override { fields.Add("_hasLiquid", hasLiquid); }
  Verdict Test(IConditions& facts) const override {
    return JudgeFlag(facts.hasLiquid(), &HasLiquidCondition::hasLiquid, hasLiquid);
  }

  bool hasLiquid = false;
};

/// One of its doors is open, or all are shut.
struct DoorIsOpenRequirement final : IRequirement {
  void Describe(Fields& fields) override { fields.Add("_shouldBeOpen", shouldBeOpen); }
  Verdict Test(IConditions& facts) const override {
    return JudgeFlag(facts.doorIsOpen(), &DoorIsOpenCondition::isOpen, shouldBeOpen);
  }

  bool shouldBeOpen = false;
};

/// It is locked, or unlocked.
struct DoorIsLockedRequirement final : IRequirement {
  void Describe(Fields& fields) override { fields.Add("_shouldBeLocked", shouldBeLocked); }
  Verdict Test(IConditions& facts) const override {
    return JudgeFlag(facts.doorIsLocked(), &DoorIsLockedCondition::isLocked, shouldBeLocked);
  }

  bool shouldBeLocked = false;
};

/// Its toggle is on or, inverted, off.
struct IsToggleableEnabledRequirement final : IRequirement {
  void Describe(Fields& fields) override { fields.Add("_invert", invert); }
  Verdict Test(IConditions& facts) const override {
    return JudgeFlag(facts.isToggleableEnabled(), &IsToggleableEnabledCondition::enabled, !invert);
  }

  bool invert = false;
};

/// Another object's toggle is on or, inverted, off.
struct IsOtherToggleableEnabledRequirement final : IRequirement {
  void Describe(Fields& fields) override {
    fields.Add("_toggleClickableForwarder", forwarder).Required();
    fields.Add("_invert", invert);
  }
  Verdict Test(IConditions& facts) const override {
    return {facts.IsOtherToggleableEnabled(*forwarder).enabled != invert};
  }

  Handle<ToggleClickableForwarder> forwarder;
  bool invert = false;
};

/// Some object from that source meets all of these. Whether its facts were set immediately is its own affair.
struct OtherObjectRequirements final : IRequirement {
  void Describe(Fields& fields) override {
    fields.Add("_otherObject", otherObject).Required();
    fields.Add("_requirements", requirements);
  }
  Verdict Test(IConditions& facts) const override {
    return {std::ranges::any_of(facts.OtherObjects(otherObject).holders,
                                [this](const auto& other) { return requirements.Test(*other.conditions).isMet; })};
  }

  InteractableObjectHolderRef otherObject;
  RequirementList requirements;
};

}  // namespace

Verdict RequirementList::Test(IConditions& conditions, bool useOrLogic) const {
  bool isImmediately = false;
  for (const auto& requirement : items) {
    const Verdict verdict = requirement->Test(conditions);
    isImmediately |= verdict.isImmediately;
    const bool decides = verdict.isMet == useOrLogic;
    if (decides) return {verdict.isMet, isImmediately};
  }
  return {!useOrLogic, isImmediately};
}

bool RequirementList::IsMetBy(ObjectInit& object) const {
  ConditionsSamplable sample(object);
  return Test(sample).isMet;
}

void RegisterRequirements(TypeRegistry& types) {
  types.Add<IRequirement, DraggedRequirement, HandHeldRequirement, ZoneRequirement, SpecialLocationRequirement,
            IsHoveredByRequirement, SnappedToSomethingRequirement, SnapperChainIsSnappedToSomethingRequirement,
            SnappedToSurfaceRequirement, SnapperChainIsSnappedToSurfaceRequirement, SnappedToCharacterRequirement,
            SomethingSnappedRequirement, HasSnappedCharacterRequirement, SurfaceHasSomethingSnappedToItRequirement,
            HasObjectsInZoneRequirement, HasLiquidRequirement, DoorIsOpenRequirement, DoorIsLockedRequirement,
            IsToggleableEnabledRequirement, IsOtherToggleableEnabledRequirement, OtherObjectRequirements>();
}

}  // namespace Vozira

void Engine::FieldReader<Vozira::RequirementList>::Read(const FieldValue& value, Vozira::RequirementList& target) {
  value.Read(target.items);
  if (std::ranges::count(target.items, nullptr) != 0) value.Fail("expected a requirement, not null");
}
