#pragma once

#include <memory>

#include "engine/scene/handle.h"
#include "game/tutorials/item_filter.h"
#include "game/tutorials/locations_storage.h"
#include "game/tutorials/tutorial_location.h"

namespace Engine {
class Transform;
}

namespace Vozira {

/// Whether the child sees the object and can reach it: drawn, not shut away, and in the view of the game's camera
/// from side to side and from top to bottom.
bool IsSeen(const InGameInits& inits, const ObjectInit& object);

/// One demand of a tutorial step. It may remember what it found in the storage it is given, also when the step fails.
class ITutorialCondition {
 public:
  virtual ~ITutorialCondition() = default;

  virtual void Describe(Fields&) {}
  virtual bool Check(const TutorialCheck& check, LocationsStorage& storage) const = 0;
  /// A condition on the situation, which no location can answer; otherwise it waits for an event.
  virtual bool isSampled() const = 0;
  /// Whether it asks that the app be in a game scene.
  virtual bool NamesTheGame() const { return false; }
  virtual bool WaitsForButton() const { return false; }
  /// Of an event, whether it can still come about in the house as it is.
  virtual bool CanHappen(const InGameInits&) const { return true; }
  /// Whether what it waits for, if anything, can still come about; a step that waits in vain must not hold the child.
  virtual bool AwaitsWhatCanHappen(const InGameInits&) const { return true; }
};

/// A condition on the situation, asked in the game scene or in the menu.
class SampledCondition : public ITutorialCondition {
 public:
  bool Check(const TutorialCheck& check, LocationsStorage& storage) const final;
  bool isSampled() const final { return true; }

 protected:
  virtual bool CheckInGame(const InGameInits& inits, LocationsStorage& storage) const = 0;
  virtual bool CheckInMenu(UIAnimationState) const { return false; }
};

/// The opposite of another condition. Against no location it fails if the other is sampled, as the other is not asked.
class Not final : public ITutorialCondition {
 public:
  void Describe(Fields& fields) override;
  bool Check(const TutorialCheck& check, LocationsStorage& storage) const override;
  bool isSampled() const override { return _condition->isSampled(); }
  bool WaitsForButton() const override { return _condition->WaitsForButton(); }
  bool AwaitsWhatCanHappen(const InGameInits& inits) const override { return _condition->CanHappen(inits); }

 private:
  std::unique_ptr<ITutorialCondition> _condition;
};

/// Some object of the filter is visible and on screen.
class IsVisibleOnScreen final : public SampledCondition {
 public:
  void Describe(Fields& fields) override;

 private:
  bool CheckInGame(const InGameInits& inits, LocationsStorage& storage) const override;

  ItemFilter _itemFilter;
  ObjectIdentifierPointer _copyLocationTo = ObjectIdentifierPointer::None;
};

/// The house shows this floor.
class FloorIndex final : public SampledCondition {
 public:
  void Describe(Fields& fields) override;

 private:
  bool CheckInGame(const InGameInits& inits, LocationsStorage& storage) const override;

  int _floorIndex = 0;
};

/// Some object of the filter is in the house.
class ItemStateExists final : public SampledCondition {
 public:
  void Describe(Fields& fields) override;

 private:
  bool CheckInGame(const InGameInits& inits, LocationsStorage& storage) const override;

  ItemFilter _itemFilter;
  ObjectIdentifierPointer _copyLocationTo = ObjectIdentifierPointer::None;
};

/// The app is in the game scene, or the menu shows this screen.
class CheckLocation final : public SampledCondition {
 public:
  void Describe(Fields& fields) override;
  bool NamesTheGame() const override { return _location == TutorialPlace::InGame; }

 private:
  bool CheckInGame(const InGameInits& inits, LocationsStorage& storage) const override;
  bool CheckInMenu(UIAnimationState state) const override;

  TutorialPlace _location = TutorialPlace::InGame;
};

/// An object of the filter is being dragged, and perhaps near the target. Of several, the first by sorting id.
class PickedUpItem : public SampledCondition {
 public:
  void Describe(Fields& fields) override;

 protected:
  virtual bool IsNearEnough(const ObjectInit&) const { return true; }

 private:
  bool CheckInGame(const InGameInits& inits, LocationsStorage& storage) const override;

  ItemFilter _itemFilter;
  ObjectIdentifierPointer _copyLocationTo = ObjectIdentifierPointer::None;
};

/// A dragged object of the filter within `_maxRange` world units of the target, across the floor's plane.
class PickedUpItemInRangeCondition final : public PickedUpItem {
 public:
  void Describe(Fields& fields) override;

 private:
  bool IsNearEnough(const ObjectInit& object) const override;

  Handle<Transform> _target;
  float _maxRange = 0;
};

/// An object of the filter within `_maxRange` world units of the target, across the floor's plane.
class ItemsInRangeCondition final : public SampledCondition {
 public:
  void Describe(Fields& fields) override;

 private:
  bool CheckInGame(const InGameInits& inits, LocationsStorage& storage) const override;

  ItemFilter _itemFilter;
  Handle<Transform> _target;
  float _maxRange = 0;
  ObjectIdentifierPointer _copyLocationTo = ObjectIdentifierPointer::None;
};

/// The storage tray is open, or closed.
class CharacterSelectionIsOpen final : public SampledCondition {
 public:
  void Describe(Fields& fields) override;

 private:
  bool CheckInGame(const InGameInits& inits, LocationsStorage& storage) const override;

  bool _shouldBeOpened = true;
};

/// Holds only at the moment of its event; between events it is false, and its `Not` true.
template <class Event>
class EventCondition : public ITutorialCondition {
 public:
  bool Check(const TutorialCheck& check, LocationsStorage& storage) const final {
    const Event* event = std::get_if<Event>(&check.event);
    return event && CheckEvent(check.location, *event, storage);
  }
  bool isSampled() const final { return false; }

 protected:
  virtual bool CheckEvent(const LocationState& location, const Event& event, LocationsStorage& storage) const = 0;
};

/// The child touched an object of the filter.
class ClickedOnItem final : public EventCondition<Touched> {
 public:
  void Describe(Fields& fields) override;

 private:
  bool CheckEvent(const LocationState& location, const Touched& event, LocationsStorage& storage) const override;

  ItemFilter _itemFilter;
  ObjectIdentifierPointer _copyLocationTo = ObjectIdentifierPointer::None;
};

/// The child snapped an object of one filter onto one of the other.
class ItemSnapped final : public EventCondition<Snapped> {
 public:
  void Describe(Fields& fields) override;
  /// Some holder of the filter would take some object of the other if it were let go there now: it can be touched,
  /// has nothing stacked on it, and agrees.
  bool CanHappen(const InGameInits& inits) const override;

 private:
  bool CheckEvent(const LocationState& location, const Snapped& event, LocationsStorage& storage) const override;

  ItemFilter _snapperFilter;
  ItemFilter _holderFilter;
  ObjectIdentifierPointer _copySnapperLocationTo = ObjectIdentifierPointer::None;
  ObjectIdentifierPointer _copyHolderLocationTo = ObjectIdentifierPointer::None;
};

/// An object of the filter is about to go.
class ItemAboutToBeDestroyed final : public EventCondition<AboutToBeDestroyed> {
 public:
  void Describe(Fields& fields) override;

 private:
  bool CheckEvent(const LocationState& location, const AboutToBeDestroyed& event,
                  LocationsStorage& storage) const override;

  ItemFilter _itemFilter;
  ObjectIdentifierPointer _copyLocationTo = ObjectIdentifierPointer::None;
};

/// The child pressed this very button.
class UiButtonClicked final : public EventCondition<ButtonClicked> {
 public:
  void Describe(Fields& fields) override;
  bool WaitsForButton() const override { return true; }

 private:
  bool CheckEvent(const LocationState& location, const ButtonClicked& event, LocationsStorage& storage) const override;

  Handle<UIButton> _button;
};

}  // namespace Vozira
