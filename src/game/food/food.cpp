#include "game/food/food.h"

#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/food/burnable.h"
#include "game/food/food_settings.h"
#include "game/food/freezable.h"
#include "game/interaction/carrying.h"
#include "game/interaction/interaction_zone.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/interaction/sorting_helpers.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/custom_interactable.h"
#include "game/objects/object_resolver.h"
#include "game/objects/spawning.h"
#include "game/world/clear_view.h"
#include "game/world/culling.h"
#include "game/world/game_camera.h"
#include "reactive/rx_val_ops.h"

namespace Vozira {
namespace {

constexpr std::string_view kTopOfStackBlocker = "Top of stack should not be draggable";
/// How much further back than the food that left it a stain is put, so that even one that does not lie flat is drawn
/// behind it: the lower in front.
constexpr float kStainBehind = 0.001f;
static_assert(kStainBehind * SortingHelpers::kOrderSteps > 1);
/// Beyond its own width, how far to each side of a stain what culling keeps off is looked at for what hides it.
constexpr float kStainCullingReach = 2;
/// Of a stain, the share that must show beside the food that left it on it.
constexpr float kStainSeenBesideFood = 0.1f;

bool IsFoodEntry(const FoodSettings& settings, const SnapperSnapType& entry) {
  const auto* plain = std::get_if<DefaultSnapperType>(&entry);
  return plain && settings.IsFoodSnapType(plain->snapType);
}

}  // namespace

void Food::Colliders::Apply(const SortingData& look, const FoodSettings& settings, bool useScaleMultiplier) const {
  const Vector2 size(look.size);
  const Vector2 offset(look.centerOffset);
  const float dragScale = useScaleMultiplier ? settings.dragColliderSizeMulti().value() : 1;
  const float snapScale = useScaleMultiplier ? settings.snapColliderSizeMulti().value() : 1;
  drag->SetSize(size * dragScale);
  drag->SetOffset(offset);
  snap->SetSize(size * snapScale);
  snap->SetOffset(offset);
  main->SetSize(size);
  main->SetOffset(offset);
}

void Food::SliceData::Describe(Fields& fields) {
  fields.Add("_spriteRenderer", spriteRenderer).Required();
  fields.Add("_regularSprite", regularSprite).Required();
  fields.Add("_slicedSprite", slicedSprite).Required();
  fields.Add("_canTurnBackToRegular", canTurnBackToRegular);
  fields.Add("_sortingDataForNonSliced", sortingDataForNonSliced);
  fields.Add("_sortingDataForSliced", sortingDataForSliced);
  fields.Add("_extraSliceSurfaceTypes", extraSliceSurfaceTypes);
}

const SortingData& Food::SliceData::Apply(bool sliced) const {
  spriteRenderer->SetSprite(sliced ? slicedSprite : regularSprite);
  return sliced ? sortingDataForSliced : sortingDataForNonSliced;
}

void Food::SaveData::Serialize(RecordFields& fields) {
  if (fields.isReading()) {
    sliced = fields.Has("s");
  } else if (sliced) {
    fields.Add("s", sliced);
  }
}

void Food::SaveData::ApplyTo(CustomInteractableInit& object, const RestoreContext&) const {
  if (auto* food = object.GetPropertyForRecord<Food>()) food->SetStateFromSave(*this);
}

void Food::Describe(Fields& fields) {
  fields.Add("_foodColor", _foodColor);
  fields.Add("_isStackWithItemOnTop", _isStackWithItemOnTop);
  fields.Add("_stainChance", _stainChance);
  fields.Add("_preventFromKnifeSlicing", _preventFromKnifeSlicing);
  fields.Add("_snapCollider", _colliders.snap).Required();
  fields.Add("_dragCollider", _colliders.drag).Required();
  fields.Add("_mainCollider", _colliders.main).Required();
  fields.Add("_sliceData", _sliceData);
}

const FoodSettings& Food::settings() const {
  const FoodSettings* settings = GetInit().initParameters().foodSettings;
  if (!settings) throw Exception("A food needs the food settings of its scene.");
  return *settings;
}

float Food::burnLevel() const {
  const auto* burnable = GetInit().GetProperty<Burnable>();
  return burnable ? burnable->burnLevelRx().value().value() : 0;
}

Color Food::GetColor() const {
  const auto* burnable = GetInit().GetProperty<Burnable>();
  if (!burnable) return _foodColor;
  const auto* burning = GetInit().initParameters().burnableSettings;
  if (!burning) return _foodColor;
  const Percentage level = burnable->burnLevelRx().value();
  const Color tint = burnable->SpriteTintColor(*burning, level);
  const Color target(_foodColor.r * tint.r, _foodColor.g * tint.g, _foodColor.b * tint.b, _foodColor.a);
  return Lerp(_foodColor, target, std::clamp(level.value(), 0.f, 1.f)).WithAlpha(_foodColor.a);
}

Percentage Food::stainChance() const {
  if (!settings().multiplyBurnLevelWithStainChance() || !GetInit().HasProperty<Burnable>()) return _stainChance;
  return Percentage(_stainChance.value() * (1 - burnLevel()));
}

Option<TemplateAddress> Food::isStackWithItemOnTop() const {
  return _isStackWithItemOnTop.Map(&BundleAssetRef::address);
}

const Collider* Food::reachForStacking() const {
  const BoxCollider* snap = _colliders.snap.get();
  return snap && snap != _colliders.main.get() && snap != _colliders.drag.get() ? snap : nullptr;
}

PropertySaveDataPtr Food::CreateSaveData() const {
  auto record = std::make_shared<SaveData>();
  record->sliced = _isSliced.value();
  return record;
}

void Food::PostLoad(const PostLoadInitCommonArgs&) {
  SetupStackWithItemOnTop();
  const ITracker& tracker = GetInit().tracker();
  if (_sliceData) {
    SetupSlicing(tracker);
  } else {
    _colliders.Apply(GetInit().sortingData(), settings(), true);
  }
  if (const Option<IRxVal<bool>> knife = KnifeValue()) {
    if (!settings().loopSlicingActions() && !_isSliced.value()) SliceOnce(*knife, tracker);
    if (settings().loopSlicingActions()) SliceInLoop(*knife, tracker);
  }
  WatchSnapToFood(tracker);
}

void Food::SetupStackWithItemOnTop() const {
  if (!_isStackWithItemOnTop) return;
  const std::vector<ObjectInit*> stack = GetInit().GetASingleStackOfSnapperHolderStackedObjects();
  const ObjectInit* top = stack.empty() ? &GetInit() : stack.back();
  const auto* spawned = top->objectLocation().AsSpawnable();
  if (!spawned || spawned->templateAddress != _isStackWithItemOnTop->address()) return;
  if (auto* draggable = top->GetProperty<IDraggable>()) draggable->Disable(kTopOfStackBlocker);
}

void Food::SetupSlicing(const ITracker& tracker) {
  _isSliced.Subscribe(tracker, [this](bool sliced) {
    const SortingData& look = _sliceData->Apply(sliced);
    _colliders.Apply(look, settings(), true);
    SortingData own = GetInit().sortingData();
    own.size = look.size;
    own.centerOffset = look.centerOffset;
    own.bottomOffset = look.bottomOffset;
    GetInit().backing().SetSortingData(own);
  });
  // Sliced where it rests, by a knife or by what is put onto it, it is lower, and what showed of it over what stands
  // in front may be gone: once what sliced it has come to its place, it comes down again where it shows.
  _isSliced.SubscribeWithoutEmit(tracker, [this](bool) {
    if (!GetInit().initParameters().isLoadingSave) Spawn(GetInit().lifetime(), KeepInSightOnceCut(GetInit()));
  });
  if (!_sliceData->extraSliceSurfaceTypes.empty()) {
    const auto& types = _sliceData->extraSliceSurfaceTypes;
    AttachSliceSource(GetInit().surfaceSnapData().Map([&types](const Handle<ISurface>& surface) {
      if (!surface) return false;
      const auto kinds = surface->getSurfaceTypes();
      return std::ranges::any_of(types, [&kinds](const auto& type) { return kinds.contains(type); });
    }),
                      tracker);
  }
  if (const Option<IRxVal<bool>> onFood = OnSnapToFood()) AttachSliceSource(*onFood, tracker);
  if (const Option<IRxVal<bool>> carriesFood = OnFoodSnapped()) AttachSliceSource(*carriesFood, tracker);
}

Task<> Food::KeepInSightOnceCut(Handle<ObjectInit> food) {
  co_await WaitForNextFrame();
  // Sliced as it goes onto another food, it is looked at by that one once it has come to its place there.
  if (food && !SnapperHolder::IsOnItsWay(*food)) SnapperHolder::BringPileIntoSightWhereHidden(*food, *food);
}

void Food::AttachSliceSource(const IRxVal<bool>& source, const ITracker& tracker) {
  if (_sliceData->canTurnBackToRegular) {
    source.Subscribe(tracker, [this](bool sliced) { _isSliced.Set(sliced); });
  } else if (source.value()) {
    _isSliced.Set(true);
  } else {
    source.SubscribeWithoutEmitForOneEvent(tracker, [this](bool sliced) { _isSliced.Set(sliced); });
  }
}

Option<IRxVal<bool>> Food::OnSnapToFood() const {
  const auto* snapper = GetInit().GetProperty<ICustomSnapper>();
  if (!snapper || (_isSliced.value() && !_sliceData->canTurnBackToRegular)) return None;
  const FoodSettings* food = &settings();
  return snapper->snapToSomethingCondition().Map([food](const SnappedToSomethingCondition& condition) {
    return condition.maybeSnapType && food->IsFoodSnapType(condition.maybeSnapType);
  });
}

Option<IRxVal<bool>> Food::OnFoodSnapped() const {
  const auto* holder = GetInit().GetProperty<ICustomSnapperHolder>();
  if (!holder || (_isSliced.value() && !_sliceData->canTurnBackToRegular)) return None;
  const FoodSettings* food = &settings();
  return holder->currentlySnapped().Map([food](const SharedList<SnappedState>& snapped) {
    return std::ranges::any_of(snapped, [food](const SnappedState& state) {
      const auto& snapper = state.holderData.snapper;
      if (!snapper) return false;
      return std::ranges::any_of(snapper->GetSnapTypes(),
                                 [food](const SnapperSnapType& entry) { return IsFoodEntry(*food, entry); });
    });
  });
}

Option<IRxVal<bool>> Food::KnifeValue() const {
  if (_preventFromKnifeSlicing || (_sliceData && _sliceData->canTurnBackToRegular)) return None;
  const auto* zone = GetInit().GetProperty<InteractionZone>();
  if (!zone) return None;
  const FoodSettings* food = &settings();
  ObjectResolver* resolver = &GetInit().resolver();
  return zone->activeDraggables().Map([food, resolver](const SharedSet<Handle<ObjectInit>>& inside) {
    return std::ranges::any_of(inside, [food, resolver](const Handle<ObjectInit>& object) {
      if (!object || !food->IsKnife(*object)) return false;
      const ObjectInit* registered = resolver->TryGetObjectById(object->GetObjectId());
      return registered && Carrying::IsHeld(*registered);
    });
  });
}

void Food::SliceOnce(const IRxVal<bool>& knife, const ITracker& tracker) {
  const auto cut = [this](bool cuts, const Subscription& self) {
    if (!cuts) return;
    self.Unsubscribe();
    _isSliced.Set(true);
    RunActions(settings().sliceActions());
  };
  knife.Subscribe(tracker, cut);
}

void Food::SliceInLoop(const IRxVal<bool>& knife, const ITracker& tracker) {
  knife.SubscribeWithSubTracker(tracker, [this](bool cuts, ITracker& whileCutting) {
    if (!cuts) return;
    _sliceLoop.Start(GetInit().lifetime(), SliceLoop());
    whileCutting.Track([this] { _sliceLoop.Cancel(); });
  });
}

Task<> Food::SliceLoop() {
  co_await Delay(settings().delaySlicing().totalSeconds());
  _isSliced.Set(true);
  for (;;) {
    co_await settings().sliceActions().InvokeAction(GetInit().transform(), commonArgs(), SliceOptions());
    co_await Yield();
  }
}

ActionOptions Food::SliceOptions() const {
  return {.isImmediate = GetInit().initParameters().isLoadingSave, .colorOverride = GetColor()};
}

void Food::WatchSnapToFood(const ITracker& tracker) const {
  const auto* snapper = GetInit().GetProperty<ICustomSnapper>();
  if (!snapper) return;
  snapper->snapData()
      .Map([](const Option<SnapperData>& data) {
        return data && data->snappedTo && data->snappedTo->GetInit().HasProperty<IFood>();
      })
      .Subscribe(tracker,
                 [this](bool onFood) { RunActions(onFood ? settings().snapActions() : settings().unSnapActions()); });
}

void Food::RunActions(const TriggeredActionsWithTarget& actions) const {
  actions.Start(GetInit().transform(), commonArgs(), SliceOptions());
}

Option<Color> Food::StainColor(float fallDistance) const {
  const StainData& stain = settings().stainData();
  if (stain.ApplyChanceMultiplier(stainChance(), fallDistance).checkRandomChance()) {
    const auto* freezable = GetInit().GetProperty<IFreezable>();
    const FreezeData* frozen = GetInit().initParameters().defaultFreezeData;
    if (freezable && freezable->isFrozen() && frozen) return frozen->particlesColor;
    return GetColor();
  }
  const auto* freezable = GetInit().GetProperty<IFreezable>();
  const FreezeData* frozen = GetInit().initParameters().defaultFreezeData;
  if (!freezable || !freezable->isFrozen() || !frozen) return None;
  if (!stain.ApplyChanceMultiplier(frozen->stainChance, fallDistance).checkRandomChance()) return None;
  return frozen->particlesColor;
}

void Food::OnLanded(Vector2 position, float fallDistance) {
  if (const Option<Color> color = StainColor(fallDistance)) LeaveStain(position, fallDistance, *color);
}

ObjectInit* Food::LeaveStain(Vector2 position, float fallDistance, Color color) {
  ISurface* surface = GetInit().IsSnappedToSurface();
  if (!surface) return nullptr;
  // It lies flat under the food that left it, a hair further back: drawn behind it, and behind all else that stands on
  // its surface, after a load too, it leaves the food in sight and where a finger takes it, wherever that is let go on
  // it again.
  const Vector3 at(position + Vector2(0, kStainBehind), GetInit().transform().position().z);
  ObjectInit* stain = settings().stainData().MaybeSpawnStain(at, commonArgs(), color, fallDistance, *surface);
  if (!stain) return nullptr;
  // It is left only where it shows as anything that comes to rest must, once the food on it is taken away, and where
  // some of it shows beside the food too, which may lie there long before a finger takes it; and clear of the buttons
  // of the screen. Nor may it hide in turn what lies behind it, the food on it or not, as the stain that the same food
  // left there before: it is drawn in front of one that lies further back, or at the same height. What was let go with
  // the food and still falls onto the same surface hides it where that will rest, and what culling keeps off there
  // counts as well, since the view may come to it.
  const Landing landing{.place = surface, .collider = &surface->cachedCollider(), .position = Vector2(at)};
  const Option<KeptInSight> foodTaken = KeptInSight{.newcomer = &GetInit()};
  const Option<KeptInSight> foodOn;
  std::vector<Handle<ObjectInit>> falling;
  for (ObjectInit* member : surface->GetMembers()) {
    const auto* draggable = member->GetProperty<IDraggable>();
    if (member != &GetInit() && draggable && draggable->isFalling()) falling.emplace_back(*member);
  }
  Sight taken;
  Sight on;
  const float reach = stain->sortingData().size.x + kStainCullingReach;
  commonArgs().cullingManager.WithNothingCulledBetween(at.x - reach, at.x + reach, [&] {
    taken = SightJudge(*stain, stain->sortingData(), *surface, foodTaken, falling).At(landing);
    on = SightJudge(*stain, stain->sortingData(), *surface, foodOn, falling).At(landing);
  });
  const ClearView* clear = commonArgs().cameraController.clearView();
  if (!taken.IsSeen() || on.share < kStainSeenBesideFood || taken.hidesAnother || on.hidesAnother ||
      (clear && clear->IsUnderAControl(*stain))) {
    Spawning::Destroy(*stain, {.forceDestroy = true});
    return nullptr;
  }
  surface->SnapSomethingToIt(*stain, true);
  return stain;
}

}  // namespace Vozira
