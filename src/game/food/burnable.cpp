/*
 * Makes an object's burn level rise while it is somewhere hot. Heat flows through reactive values:
 * from the surface or snap holder, through the burner there if it has one, to `_burnSpeedRx`, and
 * on to `_effectiveSpeedRx` unless a key holds burning off. Each change is delivered on the next
 * frame, ends the burning under way and, after a delay, starts a routine that raises
 * `_burnLevelRx`. That level in turn drives the tint, the stage with its actions, and the saved
 * record.
 */
#include "game/food/burnable.h"

#include <algorithm>

#include "core/log.h"
#include "engine/content/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_time.h"
#include "game/food/burner_control.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/custom_interactable.h"
#include "game/world/culling.h"
#include "reactive/rx_val_ops.h"
#include "reactive/rx_val_zip.h"
#include "toolkit/async/async.h"

namespace Vozira {
namespace {

// One match in either list is enough, so an object's own types add to those of the settings and
// never narrow them.
template <class T>
bool SharesAny(const SharedSet<Marker<T>>& types, std::span<const Marker<T>> a, std::span<const Marker<T>> b) {
  const auto isAmong = [&types](const Marker<T>& type) { return types.contains(type); };
  return std::ranges::any_of(a, isAmong) || std::ranges::any_of(b, isAmong);
}

/// The burner of the object that heats, or the constant heat of a hot place without one.
IRxVal<Option<float>> HeatFrom(const ObjectInit& source) {
  // A burner that is off gives no heat at all; the constant 1 is only for places that have no
  // burner.
  if (const auto* burner = source.GetProperty<BurnerControl>()) return burner->cookSpeed();
  return RxVal::A(Some(1.f));
}

}  // namespace

void BurnableSettings::BurnStage::Describe(Fields& fields) {
  fields.Add("_burnLevel", burnLevel);
  fields.Add("_startBurningActions", startBurningActions);
  fields.Add("_endBurningActions", endBurningActions);
  fields.Add("_onEnterStateActions", onEnterStateActions);
  fields.Add("_onExitStateActions", onExitStateActions);
}

void BurnableSettings::BurnStage::Init(IAudioManager& audio) const {
  startBurningActions.InitializeWithAudio(audio);
  endBurningActions.InitializeWithAudio(audio);
  onEnterStateActions.InitializeWithAudio(audio);
  onExitStateActions.InitializeWithAudio(audio);
}

void BurnableSettings::Describe(Fields& fields) {
  fields.Add("_burnSurfaceTypes", _burnSurfaceTypes);
  fields.Add("_burnSnapTypes", _burnSnapTypes);
  fields.Add("_burnSpeed", _burnSpeed);
  fields.Add("_delayBeforeStartingToBurn", _delayBeforeStartingToBurn);
  fields.Add("_spriteTintColors", _spriteTintColors);
  fields.Add("_effectsOnPercentageBurned", _effectsOnPercentageBurned);
}

std::vector<CustomError> BurnableSettings::Validate() const {
  if (_effectsOnPercentageBurned.empty()) return {{"A burnable needs at least one burn stage."}};
  return {};
}

void BurnableSettings::Init(IAudioManager& audio) {
  // `StageOf` keeps the last stage that fits, which is the highest only in ascending order.
  std::ranges::sort(_effectsOnPercentageBurned, {}, &BurnStage::burnLevel);
  for (const BurnStage& stage : _effectsOnPercentageBurned) stage.Init(audio);
}

const BurnableSettings::BurnStage* BurnableSettings::StageOf(Percentage burnLevel) const {
  if (_effectsOnPercentageBurned.empty()) return nullptr;
  const BurnStage* chosen = &_effectsOnPercentageBurned.front();
  for (const BurnStage& stage : _effectsOnPercentageBurned) {
    // With stages at 0.2 and 0.5, level 0.6 gives the second and 0.3 the first. Level 0.1 has
    // reached neither and keeps the first as well.
    if (stage.burnLevel <= burnLevel) chosen = &stage;
  }
  return chosen;
}

void Burnable::SaveData::Serialize(RecordFields& fields) {
  float level = burnLevel.value();
  // Level 0 is not written, so when reading, a missing field means unburnt and leaves the level at
  // 0.
  if (fields.isReading() ? fields.Has("b") : level > 0) fields.AddWithin("b", level, kSavedShare);
  burnLevel = Percentage(level);
}

void Burnable::SaveData::ApplyTo(CustomInteractableInit& object, const RestoreContext&) const {
  if (auto* burnable = object.GetProperty<Burnable>()) burnable->SetStateFromSave(*this);
}

void Burnable::Describe(Fields& fields) {
  fields.Add("_renderersToColor", _renderersToColor);
  fields.Add("_spriteTintColorOverride", _spriteTintColorOverride);
  fields.Add("_extraBurnSurfaceTypes", _extraBurnSurfaceTypes);
  fields.Add("_extraBurnSnapTypes", _extraBurnSnapTypes);
}

const BurnableSettings& Burnable::settings() const {
  const BurnableSettings* settings = GetInit().initParameters().burnableSettings;
  if (!settings) throw Exception("A burnable needs the burning settings of its scene.");
  return *settings;
}

void Burnable::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  _burnLevelRx.Subscribe(init.tracker(), [this](Percentage level) {
    const Color tint = SpriteTintColor(settings(), level);
    for (const Handle<SpriteRenderer>& renderer : _renderersToColor) renderer->SetColor(tint);
  });
}

Color Burnable::SpriteTintColor(const BurnableSettings& settings, Percentage burnLevel) const {
  if (!_spriteTintColorOverride) return settings.GetSpriteTintColor(burnLevel.value());
  // White at level 0, the full override colour at 1, and halfway between them at 0.5.
  return Lerp(Color::kWhite, *_spriteTintColorOverride, std::clamp(burnLevel.value(), 0.f, 1.f));
}

void Burnable::PostLoad(const PostLoadInitCommonArgs&) {
  ObjectInit& init = GetInit();
  const BurnableSettings* stages = &settings();
  if (stages->effectsOnPercentageBurned().empty()) {
    Log::Error(FormatText("{} burns without stage actions: the burning settings have no stages.", init.name()));
  }
  const IRxVal<Stage> stageRx = _burnLevelRx.Map([stages](Percentage level) { return stages->StageOf(level); });
  // Watched before any heat is delivered, while `_isInitial` still holds, so that the enter
  // actions of a restored level run without animation.
  WatchStages(stageRx);

  auto* snapper = init.GetProperty<ICustomSnapper>();
  // With a snapper, the heat is that of the last item in the chain, so food in a pan is heated by
  // what the pan stands on. The flat map follows along when that item changes.
  _burnSpeedRx = snapper ? RxValOps::FlatMap(snapper->maybeLastItemInASnapperOrObjectGroupChainInit(),
                                             [this](const Handle<ObjectInit>& item) { return HeatOf(item); })
                         : SurfaceHeat(init);
  // Heat of 0 or less counts as none, and a single key is enough to hold the burning off.
  _effectiveSpeedRx =
      RxValOps::Zip(_burnSpeedRx, _disabledByRx.AsVal(), [](Option<float> speed, const std::vector<std::string>& keys) {
        return speed && *speed > 0 && keys.empty() ? speed : Option<float>();
      });

  // The heat reaches the burning at most once a frame, on the update after it changed.
  init.tracker().Track(_burning);
  ScheduleDelivery();
  _effectiveSpeedRx.SubscribeWithoutEmit(init.tracker(), [this](const Option<float>&) { ScheduleDelivery(); });
}

void Burnable::ScheduleDelivery() {
  // Further changes before the next frame join the delivery already scheduled. It reads the value
  // when it runs, so after heats of 1, none and 2 within one frame only 2 is delivered.
  if (std::exchange(_deliveryIsPending, true)) return;
  GetInit().tracker().Track(ASync::NextFrame([this] {
    _deliveryIsPending = false;
    // The old burning must end before the new one is tracked in the same tracker. Every delivered
    // change therefore runs the end actions of a burning stage and starts the delay anew.
    _burning.Dispose();
    OnSpeedDelivered(_effectiveSpeedRx.value(), _burning);
  }));
}

void Burnable::WatchStages(const IRxVal<Stage>& stageRx) {
  stageRx.SubscribeWithSubTracker(GetInit().tracker(), [this](Stage stage, ITracker& tracker) {
    if (!stage) return;
    RunStageActions(stage->onEnterStateActions);
    tracker.Track([this, stage] {
      // The cleanup also runs when the object itself ends, and then no exit actions may start on
      // it.
      if (!isTornDown()) RunStageActions(stage->onExitStateActions);
    });
  });
}

void Burnable::OnSpeedDelivered(Option<float> speed, const ITracker& tracker) {
  // A fully burnt object does not start again, whatever the heat.
  if (!speed || _burnLevelRx.value().value() >= 1) return;
  _isInitial = false;
  const float heat = *speed;
  const BurnableSettings* stages = &settings();
  // Made before the delay and tracked at once, so that ending this delivery also ends the stage
  // subscription that is made only after the delay.
  DisposableTracker burning;
  tracker.Track(burning);
  tracker.Track(ASync::WithDelay(stages->delayBeforeStartingToBurn(), [this, heat, stages, burning] {
    _burnLevelRx.Map([stages](Percentage level) { return stages->StageOf(level); })
        .SubscribeWithSubTracker(
            burning, [this, heat](Stage stage, ITracker& stageTracker) { StartBurning(stage, heat, stageTracker); });
  }));
}

void Burnable::StartBurning(Stage stage, float speed, const ITracker& tracker) {
  // Without a stage the level still rises, just without actions.
  if (stage) {
    RunStageActions(stage->startBurningActions);
    tracker.Track([this, stage] {
      if (!isTornDown()) RunStageActions(stage->endBurningActions);
    });
  }
  // At the default speed of 0.3 and heat 2 the level gains 0.6 a second, so going from 0 to 1
  // takes about 1.7 seconds.
  const float perSecond = settings().burnSpeed() * speed;
  // The routines of burning run on the app's host rather than on the object, whose routines end whenever culling or a
  // storey out of view switches it off: switched off, it holds its level, and it burns on once it is back.
  tracker.Track(ASync::EveryFrame([this, perSecond] {
    ObjectInit& init = GetInit();
    const float level = _burnLevelRx.value().value();
    const bool isShown =
        init.entity().activeInHierarchy() && init.initParameters().objectCullingManager.ObjectIsVisible(init);
    // Out of sight, the routine keeps running without touching the level, and the time spent
    // hidden is not made up for later.
    if (!isShown) return level < 1;
    const float next = std::clamp(level + perSecond * Time::deltaTime(), 0.f, 1.f);
    // A new stage ends this very routine inside the write, so nothing of it is touched afterwards.
    _burnLevelRx.Set(Percentage(next));
    return next < 1;
  }));
}

void Burnable::RunStageActions(const TriggeredActionsWithTarget& actions) const {
  actions.Start(GetInit().transform(), commonArgs(), {.isImmediate = _isInitial});
}

// The first test guards the second, as the init is read only while there is one.
bool Burnable::isTornDown() const { return !isInitialized() || GetInit().lifetime().hasEnded(); }

IRxVal<Option<float>> Burnable::HeatOf(const Handle<ObjectInit>& item) const {
  if (!item) return RxVal::A(Option<float>());
  // Snap heat wins over surface heat: 2 from a snap and 1 from a surface give 2, not 3. The
  // surface counts only when the snap gives none, as with a burner that is off.
  return RxValOps::Zip(SnapHeat(*item), SurfaceHeat(*item),
                       [](Option<float> snap, Option<float> surface) { return snap ? snap : surface; });
}

IRxVal<Option<float>> Burnable::SnapHeat(const ObjectInit& item) const {
  const auto* snapper = item.GetProperty<ICustomSnapper>();
  if (!snapper) return RxVal::A(Option<float>());
  return RxValOps::FlatMap(snapper->snapData(), [this](const Option<SnapperData>& data) -> IRxVal<Option<float>> {
    // Only an item that is snapped to something by a default pair of a hot snap type takes heat
    // this way.
    if (!data || !data->snappedTo) return RxVal::A(Option<float>());
    const DefaultSnapPair* pair = data->pair.AsDefault();
    if (!pair) return RxVal::A(Option<float>());
    const auto hot = settings().burnSnapTypes();
    const bool isHot = std::ranges::find(hot, pair->snapType) != hot.end() ||
                       std::ranges::find(_extraBurnSnapTypes, pair->snapType) != _extraBurnSnapTypes.end();
    return isHot ? HeatFrom(data->snappedTo->GetInit()) : RxVal::A(Option<float>());
  });
}

IRxVal<Option<float>> Burnable::SurfaceHeat(const ObjectInit& item) const {
  // Follows the item from surface to surface, so lifting it off a hot one turns the heat to none.
  return RxValOps::FlatMap(item.surfaceSnapData(), [this](const Handle<ISurface>& surface) -> IRxVal<Option<float>> {
    if (!surface || !SharesAny(surface->getSurfaceTypes(), settings().burnSurfaceTypes(),
                               std::span<const Marker<SurfaceType>>(_extraBurnSurfaceTypes))) {
      return RxVal::A(Option<float>());
    }
    return HeatFrom(surface->GetInit());
  });
}

PropertySaveDataPtr Burnable::CreateSaveData() const {
  auto record = std::make_shared<SaveData>();
  record->burnLevel = _burnLevelRx.value();
  return record;
}

void Burnable::Enable(std::string_view key) {
  std::vector<std::string> keys = _disabledByRx.value();
  // Takes out one entry, and an unknown key leaves the list as it was. Entries are counted: after
  // two `Disable` calls with one key, it takes two `Enable` calls to burn again.
  if (const auto found = std::ranges::find(keys, key); found != keys.end()) keys.erase(found);
  _disabledByRx.Set(std::move(keys));
}

void Burnable::Disable(std::string_view key) {
  std::vector<std::string> keys = _disabledByRx.value();
  keys.emplace_back(key);
  _disabledByRx.Set(std::move(keys));
}

}  // namespace Vozira
