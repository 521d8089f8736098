/*
 * Holds a container's contents in one reactive state and moves them, a step at a time, into
 * another container or a mouth. Loads, pours and direct fills all write `_stateRx`, and the
 * subscription made in PostLoad redraws the fill and recolours the particles from it. A pour is a
 * run of calls to PourInto or PourIntoMouth: each works out one step with TransferLiquids,
 * LiquidOutUpdate holds it back until the start delay is over, and StopPouring closes the run.
 * `_maybeLiquidPouringState` lives from the first of these calls to the last. Apart from pours,
 * one routine for each shader sprite swings the surface of a draggable glass.
 */
#include "game/liquids/liquid_container.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/math_exts.h"
#include "engine/content/fields.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_time.h"
#include "game/interaction/drag/draggable.h"
#include "game/interaction/placement_animation.h"
#include "game/liquids/liquid_transfer.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/custom_interactable.h"
#include "game/states/clickable_part_door.h"
#include "game/states/door.h"
#include "game/states/toggle_clickable.h"
#include "toolkit/async/async.h"

namespace Vozira {
namespace {

/// How much darker the second colour of a pouring stream is.
constexpr float kStreamShade = 0.1f;

// The surface of a moved glass swings: toward an angle set by how it moves, and back with each swing smaller.
constexpr float kSloshMaxDegrees = 25;
constexpr float kSloshInertiaRange = 0.25f;  ///< World units a frame that give the widest swing.
constexpr float kSloshTurnShare = 0.2f;      ///< A degree of turning counts as much as this much of inertia.
constexpr float kSloshSpeedPerDegree = 8;    ///< Degrees a second, for each degree of the swing.
constexpr float kSwingBack = -0.8f;          ///< Each swing, as a share of the last.
// The speed falls more slowly than the width of the swing, 0.9 against 0.8, so each swing takes a
// little less time than the one before.
constexpr float kSwingSlowdown = 0.9f;
constexpr float kTurningDegrees = 1;    ///< A turn of more than this in a frame stirs the surface.
constexpr float kMovingInertia = 0.1f;  ///< So does moving faster than this.
constexpr float kRadiansPerDegree = 0.017453292f;

// What a saved drink may be. Below nothing, it would drain whatever it is poured into, and leave that below nothing
// too. It has no top, since a drip stand used to fill its bag a step past full, and a step more at each start again,
// and saves keep what it made. What floats in it is a share.
constexpr Domain<float> kSavedDrink{0, std::numeric_limits<float>::max()};

/// Where the surface of one sprite is in its swing.
struct Slosh {
  // Starts at 0, so a glass that already stands tilted by more than a degree counts as turned in
  // its first step.
  float prevAngle = 0;  ///< Degrees.
  float maxVec = 0;     ///< The angle that the swing goes to, in degrees.
  float speed = 0;      ///< Degrees a second.
  float vec = 0;        ///< Degrees.
};

/// Degrees from -180 to 180, mirrored for a flipped sprite.
float SignedAngle(const Transform& transform) {
  float angle = Repeat(transform.eulerAngles().z, 360);
  if (transform.worldScale().x < 0) angle = -angle;
  if (angle > 180) return angle - 360;
  if (angle < -180) return angle + 360;
  return angle;
}

// Takes the short way round, so that crossing the half turn is no jump: from -179 to 179 the
// difference is 358, which becomes -2. The clamp keeps a rounding error in the subtraction from
// leaving the range.
float WrappedTurn(float degrees) {
  const float turn = std::clamp(degrees - std::floor(degrees / 360) * 360, 0.f, 360.f);
  return turn > 180 ? turn - 360 : turn;
}

bool Contains(const std::vector<Marker<LiquidContainerType>>& types, const Marker<LiquidContainerType>& type) {
  return std::ranges::find(types, type) != types.end();
}

}  // namespace

// Runs for both directions. When reading, the presence of the keys decides first which layers
// exist, and only those are then filled in; when writing, a layer that is absent leaves no keys
// behind, which is what makes it absent again at the next load. Each layer has its own pair of
// keys, so a gap between layers stays a gap.
void LiquidContainer::SaveData::Serialize(RecordFields& fields) {
  static constexpr std::array<std::pair<const char*, const char*>, 3> kKeys = {
      {{"clr", "lqd"}, {"clr2", "lqd2"}, {"clr3", "lqd3"}}};
  Option<DrinkState>* slots[] = {&state.liquids.drink1, &state.liquids.drink2, &state.liquids.drink3};
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    const auto [colorKey, amountKey] = kKeys[i];
    Option<DrinkState>& slot = *slots[i];
    // A layer is there only with both of its keys; each is read as it was written.
    if (fields.isReading()) slot = fields.Has(colorKey) && fields.Has(amountKey) ? Some(DrinkState{}) : None;
    if (!slot) continue;
    RecordFields color = fields.Member(colorKey).AsObject();
    color.AddOrDefault("r", slot->color.r);
    color.AddOrDefault("g", slot->color.g);
    color.AddOrDefault("b", slot->color.b);
    color.AddOrDefault("a", slot->color.a);
    fields.AddWithin(amountKey, slot->percentage, kSavedDrink);
  }
  Option<FloaterState>& floater = state.floater;
  if (fields.isReading()) floater = fields.Has("ft") && fields.Has("ftf") ? Some(FloaterState{}) : None;
  // Without a floater neither key is written, so the test for both keys above finds none on
  // reading.
  if (!floater) return;
  fields.Add("ft", floater->floaterName);
  fields.AddWithin("ftf", floater->percentage, kSavedShare);
}

// An object without a container is passed over, and the record is then dropped without effect.
void LiquidContainer::SaveData::ApplyTo(CustomInteractableInit& object, const RestoreContext&) const {
  if (auto* container = object.GetPropertyForRecord<LiquidContainer>()) container->SetStateFromSave(*this);
}

// Show calls the fill without a null check, so there has to be one even before content has picked
// its own.
LiquidContainer::LiquidContainer() : _liquidFillType(std::make_unique<EmptyLiquidFill>()) {}

// Defined here because the header only forward-declares IAnimation, and the unique pointers need
// the complete type to delete it.
LiquidContainer::~LiquidContainer() = default;

void LiquidContainer::Describe(Fields& fields) {
  fields.Add("_maxTransferSpeed", _maxTransferSpeed).NotNegative();
  fields.Add("_pourStartDelay", _pourStartDelay);
  fields.Add("_glassTransform", _glassTransform).Required();
  fields.Add("_maybeStartPouringAnimation", _maybeStartPouringAnimation);
  fields.Add("_maybeEndPouringAnimation", _maybeEndPouringAnimation);
  fields.Add("_startPouringActions", _startPouringActions);
  fields.Add("_endPouringActions", _endPouringActions);
  fields.Add("_selfContainerType", _selfContainerType).Required();
  // The type lists are searched for an equal marker, so a list left empty refuses every type.
  fields.Add("_canReceiveFrom", _canReceiveFrom);
  fields.Add("_canGiveTo", _canGiveTo);
  fields.Add("_canGiveToWhenNotDragged", _canGiveToWhenNotDragged);
  fields.Add("_snapTypesToDisableDrinkAnimation", _snapTypesToDisableDrinkAnimation);
  fields.Add("_isInfinite", _isInfinite);
  fields.Add("_automaticallyFillWith", _automaticallyFillWith);
  fields.Add("_automaticallyFillWithFloaters", _automaticallyFillWithFloaters);
  fields.Add("_maybeSetParticleSystemColorByLiquidColor", _maybeSetParticleSystemColorByLiquidColor);
  fields.Add("_liquidFillType", _liquidFillType).Required();
}

// Sets the contents that a new object starts with. SetStateFromSave later replaces that state as a
// whole, so an automatic fill doesn't mix with a saved one.
void LiquidContainer::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  _stateRx.Set(StartState());
  _startPouringActions.InitializeWithAudio(init.audio());
  _endPouringActions.InitializeWithAudio(init.audio());
}

// The drink and the floater are chosen independently: either marker may be empty, and with both
// empty the container starts with nothing. A percentage of 1 is one full container.
LiquidState LiquidContainer::StartState() const {
  LiquidState state;
  if (_automaticallyFillWith)
    state.liquids.drink1 = DrinkState{.color = _automaticallyFillWith->color(), .percentage = 1};
  if (_automaticallyFillWithFloaters) {
    state.floater = FloaterState{.floaterName = std::string(_automaticallyFillWithFloaters.name()), .percentage = 1};
  }
  return state;
}

// Subscribing also reports the current state, so the first drawing happens here, and the fill has
// to be in place by now.
void LiquidContainer::PostLoad(const PostLoadInitCommonArgs&) {
  _stateRx.Subscribe(GetInit().tracker(), [this](const LiquidState& state) { Show(state); });
  _maybeToggleable = GetInit().GetProperty<ToggleClickable>();
  _maybeCap = FindCap(GetInit());
  StartSloshing();
}

std::shared_ptr<ClickablePartDoorInit> LiquidContainer::FindCap(ObjectInit& object) {
  const auto* door = object.GetProperty<Door>();
  if (!door || door->initDoors().empty()) return nullptr;
  return door->initDoors().front();
}

PropertySaveDataPtr LiquidContainer::CreateSaveData() const {
  auto record = std::make_shared<SaveData>();
  record->state = state();
  return record;
}

// The particles get a pair of colours. The shade has 0.1 in all four parts, alpha too, so 0.8,
// 0.5, 0.2, 1 is paired with 0.7, 0.4, 0.1, 0.9. An empty container gives white, as there is no
// top layer to take a colour from.
void LiquidContainer::Show(const LiquidState& state) const {
  _liquidFillType->SetState(state, GetInit().initParameters().floatersInLiquidTypeSettings);
  if (!_maybeSetParticleSystemColorByLiquidColor) return;
  const Color color = state.hasSomethingInIt() ? state.liquids.topColor() : Color::kWhite;
  const Color shade{kStreamShade, kStreamShade, kStreamShade, kStreamShade};
  _maybeSetParticleSystemColorByLiquidColor->settings().startColor = ParticleColor(color, color - shade);
}

// Only ShaderLiquidFillV2 has a surface angle to set, and only a draggable has inertia to read, so
// without either no routine starts. The step keeps raw pointers to this container, its fill and
// its draggable, so it must not outlive them: its task belongs to the owner's tracker.
void LiquidContainer::StartSloshing() {
  auto* fill = dynamic_cast<ShaderLiquidFillV2*>(_liquidFillType.get());
  IDraggable* draggable = GetInit().GetProperty<IDraggable>();
  if (!fill || !draggable) return;
  ObjectInit& owner = GetInit();
  for (const Handle<SpriteRenderer>& sprite : fill->spritesToColorWithShader()) {
    const Handle<Transform> transform = sprite->transform();
    // Each sprite's lambda owns its Slosh and changes it from frame to frame, hence `mutable`.
    const auto step = [this, fill, draggable, transform, slosh = Slosh()]() mutable {
      // A hidden or empty glass skips the frame but keeps the routine, so it can swing again once
      // shown or filled. Its previous angle stays as it was, and the next full step measures the
      // turn from there.
      if (!transform || !transform->entity().activeInHierarchy() || !state().hasSomethingInIt()) return true;
      const float angle = SignedAngle(*transform);
      const float turn = WrappedTurn(slosh.prevAngle - angle);
      slosh.prevAngle = angle;
      const float inertia = draggable->inertia().x;
      if (std::abs(turn) > kTurningDegrees || std::abs(inertia) > kMovingInertia) {
        // The swing goes against the movement. An inertia of 0.125 without a turn is three
        // quarters of the way through the range, which gives -12.5 degrees at 100 degrees a
        // second; once that is reached, the next goal is 10 degrees at 90 a second.
        slosh.maxVec = RemapClamped(inertia - turn * kSloshTurnShare, -kSloshInertiaRange, kSloshInertiaRange,
                                    kSloshMaxDegrees, -kSloshMaxDegrees);
        slosh.speed = std::abs(slosh.maxVec * kSloshSpeedPerDegree);
      } else if (IsAboutEqual(slosh.vec, slosh.maxVec)) {
        slosh.maxVec *= kSwingBack;
        slosh.speed *= kSwingSlowdown;
      }
      // A glass that stands still tells its inertia so, which lets the swing die down.
      if (auto* dragged = dynamic_cast<Draggable*>(draggable); dragged && !dragged->IsDragged()) {
        dragged->ApplyPosition(Vector2(dragged->GetTransform().position()));
      }
      slosh.vec = MoveTowards(slosh.vec, slosh.maxVec, slosh.speed * Time::deltaTime());
      // The glass's own angle is added to the swing, so a glass at 30 degrees with a swing of -5
      // sends 25 degrees, about 0.436 radians.
      fill->UpdateRotation((angle + slosh.vec) * kRadiansPerDegree);
      return true;
    };
    // On the app's host rather than on the glass, whose routines end whenever culling switches it off out of view.
    owner.tracker().Track(ASync::EveryFrame(step));
  }
}

// A toggle blocks the container while it is on, and a cap while it is not opened. With neither,
// the container is always available.
bool LiquidContainer::IsPouringAvailable() const {
  if (_maybeCap && !_maybeCap->IsOpened().value()) return false;
  return !_maybeToggleable || !_maybeToggleable->isOn();
}

// PourInto doesn't look at the type lists, so whoever starts a pour has to ask these methods
// first.
bool LiquidContainer::CanPourTo(const Marker<LiquidContainerType>& type) const { return Contains(_canGiveTo, type); }

bool LiquidContainer::CanPourToIfNotDragged(const Marker<LiquidContainerType>& type) const {
  return Contains(_canGiveToWhenNotDragged, type);
}

bool LiquidContainer::CanPourFrom(const Marker<LiquidContainerType>& type) const {
  return Contains(_canReceiveFrom, type);
}

// One step of a pour, at the lower of the two speeds: 1 and 0.5 give 0.5. A step that leaves the
// receiver as it was means that it takes no more or that there is nothing to give, and ends the
// pour, as does a closed lid on either side.
void LiquidContainer::PourInto(ILiquidContainer& receiving, ObjectInit& draggedObject) {
  auto* receiver = dynamic_cast<LiquidContainer*>(&receiving);
  if (receiver && IsPouringAvailable() && receiver->IsPouringAvailable()) {
    const LiquidTransfer step =
        TransferLiquids(state(), receiver->state(), std::min(_maxTransferSpeed, receiver->_maxTransferSpeed), false);
    if (step.target != receiver->state()) {
      // The receiver is changed only when the giver lets the step through. During the start delay
      // the step is thrown away and worked out anew at the next call, so no liquid appears from
      // nowhere.
      if (LiquidOutUpdate(draggedObject, step.source)) receiver->LiquidInUpdate(step.target);
      return;
    }
  }
  StopPouring();
}

// The mouth is an empty container at every call, so it never fills up. An unchanged target means
// there was nothing to drink. Unlike PourInto, this doesn't end the pour itself; the caller must
// call StopPouring.
bool LiquidContainer::PourIntoMouth(float maxSpeed) {
  const LiquidTransfer sip = TransferLiquids(state(), {}, std::min(_maxTransferSpeed, maxSpeed), false);
  return sip.target != LiquidState{} && LiquidOutUpdate(GetInit(), sip.source);
}

// The first call opens the pour and settles whether it animates, so a change in what is snapped
// halfway through doesn't matter. A true result tells the caller to give the liquid to the other
// side.
bool LiquidContainer::LiquidOutUpdate(ObjectInit& thisItemHolder, const LiquidState& newState) {
  const float now = Time::time();
  if (!_maybeLiquidPouringState) {
    _maybeLiquidPouringState = PouringState{.startTime = now, .shouldAnimate = ShouldAnimatePour(thisItemHolder)};
  }
  // The comparison includes equality, so the opening call never lets liquid through, even without
  // a delay. A pour opened at 10 seconds with a delay of 0.5 flows at the first call after 10.5.
  if (now <= _maybeLiquidPouringState->startTime + _pourStartDelay) return false;
  if (_maybeLiquidPouringState->shouldAnimate) {
    PlayPourEffects(_maybeStartPouringAnimation.get(), _startPouringActions, newState.liquids.topColor());
  }
  // An endless container keeps its state but still returns true, so the receiver fills all the
  // same.
  if (!_isInfinite) _stateRx.Set(newState);
  return true;
}

// The pour is cleared before its end effects play, so calling this again, or with no pour open,
// does nothing.
void LiquidContainer::StopPouring() {
  const Option<PouringState> pour = std::exchange(_maybeLiquidPouringState, None);
  if (pour && pour->shouldAnimate) {
    PlayPourEffects(_maybeEndPouringAnimation.get(), _endPouringActions, state().liquids.topColor());
  }
}

// One snapped item of a listed type is enough to keep the pour still. An object that holds no
// snapped items always animates.
bool LiquidContainer::ShouldAnimatePour(ObjectInit& thisItemHolder) const {
  const auto* holder = thisItemHolder.GetProperty<ICustomSnapperHolder>();
  if (!holder) return true;
  for (const SnapperSnapType& snapped : holder->GetSnapped()) {
    const auto* plain = std::get_if<DefaultSnapperType>(&snapped);
    if (plain && std::ranges::find(_snapTypesToDisableDrinkAnimation, plain->snapType) !=
                     _snapTypesToDisableDrinkAnimation.end()) {
      return false;
    }
  }
  return true;
}

void LiquidContainer::PlayPourEffects(IAnimation* animation, const TriggeredActionsWithTarget& actions,
                                      Color color) const {
  Transform& glass = *_glassTransform;
  if (animation) static_cast<void>(animation->Animate(glass, false, {}));
  // Called at each step that flows, so the option to wait for the previous run keeps the actions
  // from piling up.
  if (actions.hasActions()) {
    actions.Start(glass, commonArgs(), {.needToWaitForPreviousRunToRunAgain = true, .colorOverride = color});
  }
}

// Counts the drinks alone: a container with just a floater in it has no liquid by this measure.
IRxVal<HasLiquidCondition> LiquidContainer::hasLiquidCondition() const {
  return _stateRx.Map(
      [](const LiquidState& state) { return HasLiquidCondition{.hasLiquid = state.liquids.fillAmount() > 0}; });
}

// Replaces everything, so other layers and the floater are gone afterwards. The level is stored as
// given, without a clamp.
void LiquidContainer::FillWithOneDrink(Color color, float level) {
  _stateRx.Set({.liquids = {.drink1 = DrinkState{.color = color, .percentage = level}}});
}

IRxVal<bool> LiquidContainer::hasSomethingInIt() const {
  return _stateRx.Map([](const LiquidState& state) { return state.hasSomethingInIt(); });
}

int LiquidContainer::drinkCount() const { return static_cast<int>(state().liquids.AllDrinks().size()); }

// Returns what is left of the offered amount for the caller to keep. Offered 0.3, a step that
// moves 0.1 returns 0.2, and a step that changes nothing returns the full 0.3.
float LiquidContainer::TakeDrink(Color color, float amount, float speed) {
  const LiquidState source{.liquids = {.drink1 = DrinkState{.color = color, .percentage = amount}}};
  const LiquidTransfer step = TransferLiquids(source, state(), speed, false);
  if (step.target == state()) return amount;
  _stateRx.Set(step.target);
  return step.source.liquids.drink1.GetOrDefault().percentage;
}

}  // namespace Vozira
