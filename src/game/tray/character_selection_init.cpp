#include "game/tray/character_selection_init.h"

#include "core/guarded.h"
#include "engine/scene/game_time.h"
#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/object_group.h"
#include "game/objects/object_resolver.h"
#include "game/save/save_data.h"
#include "game/world/camera_controller.h"
#include "game/world/culling.h"
#include "reactive/rx_val_zip.h"
#include "services/contracts/rate_and_review.h"
#include "toolkit/async/async.h"
#include "toolkit/ui/pooled_items_controller.h"

namespace Vozira {
namespace {

using StateOverride = UIButton::StateOverride;

CharacterSelectionWorldCanvasPart& CanvasPartOf(const CameraController& camera) {
  return Deref(camera.characterSelectionWorldCanvasPart()).RequireComponent<CharacterSelectionWorldCanvasPart>();
}

}  // namespace

CharacterSelectionInit::CharacterSelectionInit(CharacterSelection& backing, const StorageTrayArgs& args)
    : _backing(backing),
      _args(args),
      _part(CanvasPartOf(args.cameraController)),
      _areas{_part.surfaceCollider->entity().RequireComponent<CharacterSelectionTriggers>(), _part.triggerCollider},
      _layout(backing._layout, _part) {
  for (const TabData& tab : backing._settings->data.tabs) _tabs.emplace_back(tab, _part.contents->transform());
  if (_tabs.empty()) {
    backing._button->entity().SetActive(false);
    _part.entity().SetActive(false);
    return;
  }
  _selectedTabRx.Set(&_tabs.front());
  SetupSliding();
  SetupButton();
  SetupClosing();
  SetupHovering();
  SetupScrolling();
  SetupTabButtons();
  // What it holds is the content's, and one thing that fails must not close the tray to all the others.
  args.onPickUp.Subscribe(tracker(), Log::Guarded([this](const PickUpData& drag) {
                            if (RemoveItem(*drag.init, false)) LetFallOnceThePartIsLetGo(drag);
                          }));
  // The shelf's drop area, and the chest's, which takes in what is let go over it while the tray is shut.
  for (CharacterSelectionSurfaceCollider* area :
       _part.entity().GetComponentsInChildren<CharacterSelectionSurfaceCollider>(Inactive::Include)) {
    area->onLand.Subscribe(tracker(), Log::Guarded([this](const Handle<ObjectInit>& object) { Store(*object); }));
    if (area != _part.surfaceCollider.get()) _chestAreas.emplace_back(area->entity());
  }
  backing._onUpdate.Subscribe(tracker(), Log::Guarded([this] { Update(); }));
}

void CharacterSelectionInit::SetupSliding() {
  TweenTimeline::Builder slides;
  if (_args.openCloseTweenManager) slides.insert(0, _args.openCloseTweenManager->timeline());
  slides.insert(0, _backing._openCloseTweenManager->timeline()).insert(0, _part.openCloseTweenManager->timeline());
  _openCloseTween = managed(slides.build(), tracker());
  _openCloseTween->stopAndResetToStart();
  _openCloseTween->isNotZeroStateRx().Subscribe(tracker(), [this](bool isVisible) {
    _areItemsVisible = isVisible;
    ShowSelectedTab();
  });
  _args.activeRx.SubscribeWithoutEmit(tracker(), [this](bool isOpen) {
    if (!isOpen) _args.rateAndReview.OnSpecificPlayerActions();
    _openCloseTween->resume(isOpen);
  });
}

void CharacterSelectionInit::SetupButton() {
  const UIButton::StateVal look =
      _args.buttonEnabledRx.Map([](bool isEnabled) { return isEnabled ? None : Some(StateOverride::Disabled); });
  _backing._button->Apply(UIButton::Data::OnClick([this] { OpenOrClose(!_args.activeRx.value()); }, look), tracker());
}

void CharacterSelectionInit::SetupClosing() {
  _args.cameraController.cameraTouchReceiver().Subscribe(tracker(), [this](const CameraTouch& touch) {
    if (!_args.activeRx.value() || !_args.buttonEnabledRx.value()) {
      _sceneTaps.Reset();
    } else if (_sceneTaps.Receive(touch.type, _args.cameraController.transform().position())) {
      OpenOrClose(false);
    }
  });
}

void CharacterSelectionInit::SetupHovering() {
  for (const auto& area : _areas) {
    area->onTrigger().Subscribe(tracker(), [this](const auto& contact) { CountContact(contact); });
  }
  _args.activeRx.Subscribe(tracker(), [this](bool isOpen) {
    // A closed tray waits below the view, where it would catch what is dropped at the lower edge; only its chest
    // takes things in then.
    for (const auto& area : _areas) area->entity().SetActive(isOpen);
    for (const Handle<Entity>& chest : _chestAreas) chest->SetActive(!isOpen);
  });
  _args.pickedUpObjectsRx.Subscribe(tracker(), [this] { _args.hoveredRx.Set(IsAnyHeldOver()); });
}

void CharacterSelectionInit::SetupScrolling() {
  const RxRef<bool> draggingRx{false};
  _part.scrollViewEvents->dragEvents().Subscribe(tracker(), [draggingRx](bool is) { draggingRx.Set(is); });
  const auto apply = [this, ownMovement = scrollView().movement()](bool isDragging, bool isOpen, const auto& picked) {
    const bool fingerScrolls = isDragging && picked.empty();
    scrollView().SetHorizontal(picked.empty());
    scrollView().SetMovement(fingerScrolls ? ownMovement : ScrollMovement::Unrestricted);
    _bounces = !fingerScrolls && (isOpen || !picked.empty());
  };
  RxValOps::ZipSubscribe(draggingRx, _args.activeRx, _args.pickedUpObjectsRx, tracker(), apply);
}

void CharacterSelectionInit::SetupTabButtons() {
  Deref(_backing._buttonTemplate->entity().parent()).SetActive(_backing._settings->data.showTabs);
  const auto setup = [this](TrayTab* tab, CharacterSelectionButton& button, const ITracker& buttonTracker) {
    const UIButton::StateVal look = _selectedTabRx.Map(
        [tab](const TrayTab* selected) { return selected == tab ? Some(StateOverride::Alternative) : None; });
    button.Apply({tab->data().icon, UIButton::Data::OnClick([this, tab] { SelectTab(*tab); }, look)}, buttonTracker);
  };
  std::vector<TrayTab*> tabs;
  tabs.reserve(_tabs.size());
  for (TrayTab& tab : _tabs) tabs.push_back(&tab);
  PooledItemsController::SetupSimpleItemsPool(
      RxVal::A(SharedList<TrayTab*>(std::move(tabs))), tracker(),
      PooledItemsController::TemplateEntry<TrayTab*>(*_backing._buttonTemplate, *_backing._buttonsContainer, setup));
}

void CharacterSelectionInit::Update() {
  if (_bounces) BounceIntoRange();
  if (!_areItemsVisible) return;
  FitCollidersToView();
  selectedTab().CollectObjectsInside(_stored);
  _held.clear();
  for (const Handle<ObjectInit>& object : _args.pickedUpObjectsRx.value()) {
    if (IsHeldOver(object)) _held.push_back(object.get());
  }
  _layout.Update(_stored, _held);
}

void CharacterSelectionInit::BounceIntoRange() const {
  const float position = scrollView().NormalizedPosition(UiAxis::Horizontal);
  if (position == Clamp01(position)) return;
  const float step = _backing._layout.edgeDetectionScrollSpeed * Time::deltaTime();
  scrollView().SetNormalizedPosition(UiAxis::Horizontal, MoveTowards(position, Clamp01(position), step));
}

void CharacterSelectionInit::FitCollidersToView() const {
  const float width = scrollView().viewport().size().x;
  for (const auto& area : _areas) {
    BoxCollider& box = area->collider();
    if (box.size().x != width) box.SetSize({width, box.size().y});
  }
}

void CharacterSelectionInit::CountContact(const CharacterSelectionTriggers::Contact& contact) {
  std::erase_if(_contacts, [](const Handle<ObjectInit>& object) { return !object; });
  if (contact.entered) {
    _contacts.push_back(contact.object);
  } else if (const auto found = std::ranges::find(_contacts, contact.object); found != _contacts.end()) {
    _contacts.erase(found);
  }
  _args.hoveredRx.Set(IsAnyHeldOver());
}

bool CharacterSelectionInit::IsHeldOver(const Handle<ObjectInit>& object) const {
  // One that has just landed in the tray may count as picked up a moment longer.
  return object && !object->maybeSpecialLocationRx().value() && std::ranges::count(_contacts, object) > 0 &&
         CanBePlacedIntoCharacterSelection(*object);
}

bool CharacterSelectionInit::IsAnyHeldOver() const {
  return std::ranges::any_of(_args.pickedUpObjectsRx.value(),
                             [this](const auto& object) { return IsHeldOver(object); });
}

void CharacterSelectionInit::SelectTab(TrayTab& tab) {
  if (&tab == &selectedTab()) return;
  selectedTab().scrollPosition = scrollView().NormalizedPosition(UiAxis::Horizontal);
  _selectedTabRx.Set(&tab);
  // The row gets its width first, since the position is a share of it.
  ShowSelectedTab();
  scrollView().SetNormalizedPosition(UiAxis::Horizontal, tab.scrollPosition);
}

void CharacterSelectionInit::ShowSelectedTab() {
  _backing._background->SetSprite(selectedTab().data().background);
  for (const TrayTab& tab : _tabs) {
    tab.SetShown(IsShown(tab));
    // A row hidden while it closes up stands where the next start will show it.
    if (!IsShown(tab)) _layout.SettleHidden(tab.objectsInside());
  }
  if (!_areItemsVisible) return;
  const std::vector<ObjectInit*> stored = selectedTab().objectsInside();
  _layout.Settle(stored);
  for (const ObjectInit* object : stored) {
    if (IObjectGroup* group = object->GetObjectGroup()) group->Sort(true);
  }
}

void CharacterSelectionInit::Store(ObjectInit& object) {
  if (!MayGoIntoTheTray(object)) return;
  object.SetSortingPositionWhereItStands(true);
  selectedTab().AddObject(object, _layout.GapOf(object));
  TakeOutOfHouse(object);
  if (IObjectGroup* group = object.GetObjectGroup()) group->Sort(true);
  if (!_storeSound && _backing._storeAudio) {
    _storeSound = object.audio().CreateAudio(_part.transform(), *_backing._storeAudio);
  }
  if (_storeSound) _storeSound->PlayOnce();
  // Into the shut chest, it waits hidden in its slot like the rest of its row.
  if (!_areItemsVisible) ShowSelectedTab();
}

void CharacterSelectionInit::LetFallOnceThePartIsLetGo(const PickUpData& drag) {
  // What drags the whole of it lets it fall as the finger lets go. A part of its own, as the robot's tool on its line,
  // only goes back to it, and it would stand where its slot was, in no room, and over the front of the floor once the
  // tray has shut. A doll is dragged by what drags all of her, whichever part a finger took.
  const IDraggable* whole = Carrying::OwnDraggable(*drag.init);
  if (!whole || !drag.draggable || &drag.draggable->GetTransform() == &whole->GetTransform()) return;
  const auto letGo = [object = drag.init](const DraggedCondition& condition, const Subscription& subscription) {
    if (condition.isDragged) return;
    subscription.Dispose();
    if (!object) return;
    // Judged once the release is over, which may have put it somewhere by its part. Left loose, it lands as any drop:
    // back into the tray while that stands open under its slot, else in the house below.
    object->tracker().Track(ASync::NextFrame(Log::Guarded([object] {
      if (!object || Carrying::IsHeld(*object) || object->IsSnappedToSurface() || !LiesFree(*object)) return;
      const IDraggable* own = Carrying::OwnDraggable(*object);
      if (own && !own->isFalling()) Carrying::LetFall(*object, false);
    })));
  };
  drag.draggable->draggedCondition().Subscribe(drag.draggable->lifetime().tracker(), letGo);
}

void CharacterSelectionInit::TakeOutOfHouse(ObjectInit& object) const {
  DoScalingTween(true, object);
  _args.cullingManager.UnregisterAllObjectsOnItRecursively(object, CullingRemoveReason::Unregister);
}

void CharacterSelectionInit::DoScalingTween(bool placedInUI, const ObjectInit& object) const {
  if (auto* draggable = object.GetProperty<IDraggable>()) {
    draggable->SetTargetScale(placedInUI ? Some(_backing._itemsScale) : None, ScaleTweenPriority::CharacterSelection);
  }
}

bool CharacterSelectionInit::RemoveItem(ObjectInit& object, bool isImmediately) {
  const Option<ItemPositionRuntime> place = object.maybeSpecialLocationRx().value();
  if (!place) return false;
  const Option<LocationInTab> location = place->AsLocationInTab();
  if (TrayTab* tab = location ? FindTab(location->tabId) : nullptr) {
    tab->RemoveObject(object);
    _args.cullingManager.RegisterAllObjects(object);
    // Nothing lays out a row that is not shown, and a load would close it up.
    if (!IsShown(*tab)) _layout.SettleHidden(tab->objectsInside());
  }
  if (!isImmediately) DoScalingTween(false, object);
  return true;
}

bool CharacterSelectionInit::LoadObject(const LocationInTab& location, ObjectInit& object) {
  TrayTab* tab = FindTab(location.tabId);
  if (tab) tab->LoadObject(location.index, object);
  return tab != nullptr;
}

void CharacterSelectionInit::LetGoOfWhatLeft() {
  for (TrayTab& tab : _tabs) tab.LetGoOfWhatLeft(true);
}

Option<TabId> CharacterSelectionInit::fallbackTab() const {
  if (_tabs.empty()) return None;
  return _tabs.front().data().id;
}

void CharacterSelectionInit::PostLoad(ObjectResolver& resolver) {
  FreeWhatNothingStoredCarries(resolver);
  for (TrayTab& tab : _tabs) {
    tab.PostLoad();
    const std::vector<ObjectInit*> stored = tab.objectsInside();
    for (ObjectInit* object : stored) TakeOutOfHouse(*object);
  }
  // In their slots from the start, rather than where the load parked them, far from the house.
  if (!_tabs.empty()) ShowSelectedTab();
}

void CharacterSelectionInit::FreeWhatNothingStoredCarries(const ObjectResolver& resolver) {
  std::unordered_set<const ObjectInit*> carried;
  for (const TrayTab& tab : _tabs) tab.CollectLoadsOfLoaded(carried);
  for (ObjectInit* object : resolver.objects()) {
    const Option<ItemPositionRuntime> place = object->maybeSpecialLocationRx().value();
    if (!place || !std::holds_alternative<NestedItemPositionStub>(*place) || carried.contains(object)) continue;
    const std::string problem =
        FormatText("`{}` was saved on a thing in the tray, but nothing in the tray carries it.", object->name());
    // Whatever carries it in the house keeps it. Alone, it would lie where the record's place on a carrier puts it.
    if (Carrying::CarrierOf(*object)) {
      KeepInTheHouse(*object, problem + " It stays on what carries it.");
    } else {
      PutAside(*object, problem);
    }
  }
}

TrayTab* CharacterSelectionInit::FindTab(const TabId& id) {
  const auto found = std::ranges::find(_tabs, id, [](const TrayTab& tab) { return tab.data().id; });
  return found == _tabs.end() ? nullptr : &*found;
}

}  // namespace Vozira
