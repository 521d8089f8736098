/*
 * Fills the glass snapped to a machine with a drink or a floater, and can put out a new glass when
 * its place is empty. PostLoad builds the buttons and watches the holder; a press, or with a
 * single drink the arrival of a glass, leads to TryStartPour, which makes a plan and starts the
 * Pour coroutine if a trial step shows that the glass takes something. Pour locks the machine,
 * runs Fill and ends with Finish, which unlocks it. `_inUseRx` marks the machine as busy,
 * `_container` is the glass in place, and `_pour` keeps the plan so that a save can complete it.
 */
#include "game/liquids/liquid_machine.h"

#include "core/enum_names.h"
#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/input/frame_loop.h"
#include "engine/scene/game_time.h"
#include "game/liquids/liquid_container.h"
#include "game/liquids/liquid_transfer.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/snap_types.h"
#include "game/world/audio_track.h"

namespace Vozira {
namespace {

constexpr std::string_view kBlockerId = "Liquid machine";
/// A glass that never settles is given up on after this many frames.
constexpr int kMaxPourFrames = 5000;

// The second test catches a sum that rounding leaves a hair under 1. More than 1 is full as well.
bool IsFull(const LiquidState& state) {
  const float amount = state.liquids.fillAmount();
  return amount >= 1 || IsAboutEqual(amount, 1);
}

// Does nothing for no object, a handle whose object is gone, or an object that can't be dragged.
// Blocking and releasing must use the same id, since that is how the draggable knows whose block
// is lifted.
void SetDraggable(const Option<Handle<ObjectInit>>& object, bool isDraggable) {
  if (!object || !*object) return;
  IDraggable* draggable = (*object)->GetProperty<IDraggable>();
  if (!draggable) return;
  if (isDraggable) {
    draggable->Enable(kBlockerId);
  } else {
    draggable->Disable(kBlockerId);
  }
}

}  // namespace

void ClickableDrinkColorData::Describe(Fields& fields) {
  fields.Add("_button", _button).Required();
  fields.Add("_color", _color).Required();
  fields.Add("_startPourActions", _startPourActions);
  fields.Add("_stopPourActions", _stopPourActions);
}

void ClickableFloaterData::Describe(Fields& fields) {
  fields.Add("_floater", _floater).Required();
  fields.Add("_button", _button).Required();
  fields.Add("_startPourActions", _startPourActions);
  fields.Add("_stopPourActions", _stopPourActions);
}

void LiquidMachine::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_snapperHolder", _snapperHolder);
  fields.Add("_pourAudio", _pourAudio);
  fields.Add("_startPourActions", _startPourActions);
  fields.Add("_stopPourActions", _stopPourActions);
  fields.Add("_maxTransferSpeed", _maxTransferSpeed).NotNegative();
  fields.Add("_delayBeforePour", _delayBeforePour);
  fields.Add("_autoSpawnContainer", _autoSpawnContainer);
  fields.Add("_floaters", _floaters);
  // Either a list of drinks, each with its own button, or one drink that pours by itself when a
  // glass is put in.
  fields.Add("_drinks", _drinks);
  fields.Add("_minPourDuration", _minPourDuration);
}

std::unique_ptr<ObjectInit> LiquidMachine::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<LiquidMachineInit>(*this, args);
}

LiquidMachineInit::LiquidMachineInit(LiquidMachine& backing, const ObjectInitArgs& args)
    : ObjectInit(args), _backing(backing), _pourAudioTrack(audio(), transform(), backing._pourAudio) {
  _backing._snapperHolder.Initialize(*this);
  _backing._startPourActions.InitializeWithAudio(audio());
  _backing._stopPourActions.InitializeWithAudio(audio());
}

// Offering IFinishesForSave is how a save finds this object and can call FinishForSave before the
// state is written.
void LiquidMachineInit::OfferProperties(PropertyQuery& query) {
  ObjectInit::OfferProperties(query);
  query.Offer(_backing._snapperHolder);
  query.Offer(static_cast<IFinishesForSave&>(*this));
}

void LiquidMachineInit::SetStateFromSave(const ISaveData& record, const RestoreContext& context) {
  _backing._snapperHolder.SetStateFromSave(record.As<LiquidMachineSaveData>().holderData, context);
}

// Only the holder and the location are kept. A running pour has no place in the record, which is
// why FinishForSave brings the glass to its final state first.
SaveDataPtr LiquidMachineInit::CreateSaveData() const {
  auto record = std::make_shared<LiquidMachineSaveData>();
  record->holderData = _backing._snapperHolder.CreateSaveData2();
  record->location = objectLocation();
  return record;
}

Option<std::vector<ClickableData>> LiquidMachineInit::GetActiveClickableParts() {
  std::vector<ClickableData> parts;
  parts.reserve(_clickableParts.size());
  for (const auto& part : _clickableParts) {
    // A part whose actions are still running refuses clicks until they end.
    parts.push_back({.init = part, .canBeClicked = !part->areTriggerActionsRunning()});
  }
  return parts;
}

// The holder is loaded before anything subscribes to it, so the first report already tells of the
// glass that is in place.
void LiquidMachineInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _backing._snapperHolder.PostLoad(commonArgs);
  ObjectInit::PostLoad(commonArgs);
  if (_backing._drinks.isLeft()) {
    for (const ClickableDrinkColorData& drink : _backing._drinks.GetLeftOrThrow()) {
      // The request points at actions inside the machine's content, so that list must not be
      // changed while the machine lives.
      AddButton(drink._button, {.what = PourRequest::Poured::Left(drink._color),
                                .startPourActions = &drink._startPourActions,
                                .stopPourActions = &drink._stopPourActions});
    }
  }
  for (const ClickableFloaterData& floater : _backing._floaters) {
    AddButton(floater._button, {.what = PourRequest::Poured::Right(floater._floater),
                                .startPourActions = &floater._startPourActions,
                                .stopPourActions = &floater._stopPourActions});
  }
  // Subscribing reports the current glass at once, so the flag covers exactly that call: a glass
  // seen then was there at the load, and a later one was put in.
  _isPuttingBack = true;
  _backing._snapperHolder.currentlySnapped().Subscribe(
      tracker(), [this](const SharedList<SnappedState>& snapped) { OnSnappedChanged(snapped); });
  _isPuttingBack = false;
  // Empty because it had as many glasses out as it may, it puts out a new one as soon as one of those goes: a load
  // would, and the house must be the same after it.
  Spawning::preObjectDestroy().Subscribe(tracker(), [this](const Handle<ObjectInit>& gone) {
    // The order of the tests matters: `_isWaitingForRoom` is set only when there is a glass to
    // spawn, so the address may be read after it.
    if (gone && _isWaitingForRoom && gone->GetSource() == _backing._autoSpawnContainer->address() &&
        _backing._snapperHolder.currentlySnapped().value().empty()) {
      // The object is still there when this is told, so it is passed along to be left out of the
      // count of glasses that are out.
      TrySpawningNewContainer(gone.get());
    }
  });
}

// Makes the button, lists it among the clickable parts and ties its press to its request.
void LiquidMachineInit::AddButton(const Handle<ClickablePartDoor>& part, PourRequest request) {
  auto button = std::make_shared<ClickablePartDoorInit>(*part, *this);
  request.startPourActions->InitializeWithAudio(audio());
  request.stopPourActions->InitializeWithAudio(audio());
  request.button = button;
  _clickableParts.push_back(button);
  // The callback keeps an index, not a reference, because adding further buttons may move the
  // vector's elements.
  const std::size_t index = _buttons.size();
  _buttons.push_back(std::move(request));
  button->onFinish().Subscribe(tracker(), [this, index] {
    // A press counts while the machine is idle and has a glass; with one drink of its own, no button pours.
    if (_inUseRx.value() || !_container || _backing._drinks.isRight()) return;
    TryStartPour(_buttons[index]);
  });
}

// Clears the glass before looking at the new list, so a Fill that is under way sees that its glass
// has been taken out and stops. Only the first snapped object counts, and one without a liquid
// container leaves the machine without a glass.
void LiquidMachineInit::OnSnappedChanged(const SharedList<SnappedState>& snapped) {
  _container = nullptr;
  _isWaitingForRoom = false;
  if (snapped.empty()) {
    // Spawning snaps the new glass in and so calls this method again from inside. Nothing may
    // follow it here, as the list in hand is out of date by then.
    TrySpawningNewContainer();
    return;
  }
  const Handle<ObjectInit>& first = snapped.items().front().holderData.snapperObject;
  if (!first || !first->GetProperty<LiquidContainer>()) return;
  _container = first;
  // A glass that a load puts back stands as the pour before the save left it. A full one is left so: poured again, a
  // glass that holds this drink among others would turn into this drink alone.
  if (_isPuttingBack && IsFull(container()->state())) return;
  if (_backing._drinks.isRight()) {
    // This request has no button and no actions of its own; the steps of the pour check for both.
    TryStartPour({.what = PourRequest::Poured::Left(_backing._drinks.GetRightOrThrow())});
  }
}

// `going` is an object about to be destroyed, which no longer takes up room, or null.
void LiquidMachineInit::TrySpawningNewContainer(const ObjectInit* going) {
  if (!_backing._autoSpawnContainer) return;
  const TemplateAddress address = _backing._autoSpawnContainer->address();
  // A glass put in over the one there pushes that one out, and takes its place: a new one would be one too many. And
  // no more glasses than a dispenser has out: one brought back to the machine is filled again.
  if (_backing._snapperHolder.isMakingRoom()) return;
  // Remembers a refusal, so the destroy subscription knows to try again once a glass goes.
  _isWaitingForRoom = !Spawning::HasRoomFor(address, resolver(), going);
  if (_isWaitingForRoom) return;
  // The new glass snaps in while the holder is still telling of its emptying, so that call keeps itself alive.
  const Handle<LiquidMachineInit> self = this;
  ObjectInit* spawned = Spawning::Spawn(_backing._snapperHolder.GetSnapParent(nullptr).position(), address, resolver());
  if (!self) return;
  if (!spawned) return Log::Error(fmt::format("Failed to spawn `{}`", address.v));
  auto* snapper = spawned->GetProperty<ICustomSnapper>();
  if (!snapper) return Log::Error(fmt::format("Failed to snap `{}` because it doesn't have a snapper.", address.v));
  // Three things must hold before the glass snaps in: it has a snapper, its types match the
  // holder's, and the holder agrees to take it. SnapSomethingOnIt asks for the proof of the last,
  // so the check can't be left out.
  const auto pair = SnapTypes::TryInteractSnapTypes(_backing._snapperHolder.GetSnapTypes(), snapper->GetSnapTypes());
  if (!pair) return Log::Error(fmt::format("Failed to snap `{}` because of types.", address.v));
  const CanSnapSomethingOnItResult answer = _backing._snapperHolder.CanSnapSomethingOnIt(*spawned);
  const Option<CanSnap> proof = AsCanSnap(answer);
  if (!proof) return Log::Error(fmt::format("Failed to snap `{}` because: {}", address.v, EnumName(answer)));
  _backing._snapperHolder.SnapSomethingOnIt({_backing._snapperHolder, *snapper, *spawned, *pair}, false, *proof);
}

LiquidContainer* LiquidMachineInit::container() const {
  return _container ? _container->GetProperty<LiquidContainer>() : nullptr;
}

// Does nothing without a glass. Otherwise it builds a source holding just the one drink or
// floater, at a full 1, and tries a single step with it.
void LiquidMachineInit::TryStartPour(const PourRequest& request) {
  LiquidContainer* glass = container();
  if (!glass) return;
  // The machine's own press that ends a pour arrives open, and starts nothing.
  if (request.button && request.button->IsOpened().value()) return;
  PourPlan plan{.request = request};
  request.what.VoidFold(
      [&plan](const Marker<LiquidType>& drink) {
        plan.infiniteDrinkSource.liquids.drink1 = DrinkState{.color = drink->color(), .percentage = 1};
      },
      [&plan](const Marker<FloatersInLiquidType>& floater) {
        plan.infiniteDrinkSource.floater = FloaterState{.floaterName = std::string(floater.name()), .percentage = 1};
      });
  plan.color = request.what.Fold([](const Marker<LiquidType>& drink) { return drink->color(); },
                                 [](const Marker<FloatersInLiquidType>& floater) { return floater->flowColor(); });
  // The mean of both speeds, so 1 and 0.5 give 0.75. A pour between two containers takes the lower
  // one instead.
  plan.maxTransferSpeed = (_backing._maxTransferSpeed + glass->maxTransferSpeed()) * 0.5f;
  const Color poured = plan.infiniteDrinkSource.liquids.drink1.GetOrDefault().color;
  const std::vector<DrinkState> held = glass->state().liquids.AllDrinks();
  // Settled once, from what the glass holds before the pour. Asked again at each frame, it would
  // turn true as soon as the first of a new drink was in.
  plan.allowFillingSameLiquidAgain =
      std::ranges::any_of(held, [&poured](const DrinkState& drink) { return IsSameDrinkColor(drink.color, poured); });

  const LiquidTransfer trial = TransferLiquids(plan.infiniteDrinkSource, glass->state(), plan.maxTransferSpeed,
                                               plan.allowFillingSameLiquidAgain);
  // The trial's result is thrown away, and only whether something left the source matters. Each
  // step of the real pour starts from this same untouched source, so it never runs dry.
  if (trial.source != plan.infiniteDrinkSource) return Spawn(lifetime(), Pour(this, _container, std::move(plan)));
  if (!request.button) return;
  // A glass that takes nothing sends the button back up, once the press has pushed it down.
  const std::shared_ptr<ClickablePartDoorInit> button = request.button;
  button->IsOpened().SubscribeWithoutEmitForOneEvent(tracker(), [this, button](bool isOpened) {
    if (isOpened) button->Start(commonArgs(), false);
  });
}

// Frees the old glass before it blocks the new one, so the same glass given twice ends up blocked.
// The reactive value is set last: the first line still needs the old one, and its subscribers find
// the locks already changed.
void LiquidMachineInit::SetInUse(Option<Handle<ObjectInit>> glass) {
  SetDraggable(_inUseRx.value(), true);
  SetDraggable(glass, false);
  // A glass put in over the one being filled would push it out, and the two pours would tangle.
  _backing._snapperHolder.SetClosed(glass.isSome());
  _inUseRx.Set(glass);
}

// The pressed button is left out because Finish still has to move it back itself.
void LiquidMachineInit::SetOtherButtonsClickable(const ClickablePartDoorInit* pressed, bool canBeClicked) const {
  for (const auto& part : _clickableParts) {
    if (part.get() != pressed) part->clickable().SetCanBeClicked(canBeClicked);
  }
}

// Works out the end of a pour without waiting, on a copy of the state. It passes a fixed frame
// length instead of the real one, so the result doesn't depend on how fast the game runs. It ends
// when a step changes nothing, or at the frame limit.
LiquidState LiquidMachineInit::PouredState(const PourPlan& plan, LiquidState state) {
  for (int frame = 0; frame < kMaxPourFrames; ++frame) {
    const LiquidTransfer step = TransferLiquids(plan.infiniteDrinkSource, state, plan.maxTransferSpeed,
                                                plan.allowFillingSameLiquidAgain, static_cast<float>(kFrameSeconds));
    if (step.target == state) break;
    state = step.target;
  }
  return state;
}

// Applies only while a pour runs and its glass is still the one in place. A Fill still running
// then finds a settled glass that no step changes, and ends by itself.
void LiquidMachineInit::FinishForSave() {
  LiquidContainer* glass = _pour ? container() : nullptr;
  const Option<Handle<ObjectInit>>& filled = _inUseRx.value();
  if (glass && filled && *filled == _container) glass->SetState(PouredState(*_pour, glass->state()));
}

// Everything is passed by value, because the coroutine goes on after its caller has returned and
// needs copies of its own. The locks and `_pour` are set before the first wait, so a save during
// the start actions or the delay can already complete the pour.
Task<> LiquidMachineInit::Pour(Handle<LiquidMachineInit> machine, Handle<ObjectInit> glass, PourPlan plan) {
  machine->SetInUse(glass);
  machine->_pour = plan;
  if (plan.request.button) machine->SetOtherButtonsClickable(plan.request.button.get(), false);
  if (IAudioTrackControl* sound = machine->_pourAudioTrack.track()) sound->PlayLoop();
  // A failure in Fill is logged and goes no further. C++ allows no `co_await` inside a catch
  // block, so Finish stands after it and serves both outcomes.
  try {
    co_await Fill(machine, glass, plan);
  } catch (const std::exception& error) {
    Log::Error(fmt::format("The drink machine stopped pouring: {}", error.what()));
  }
  // Every way out gives the glass and the buttons back.
  co_await Finish(machine, glass, std::move(plan));
}

// Runs the machine's start actions, then the button's, then the delay, and only then lets liquid
// flow.
Task<> LiquidMachineInit::Fill(Handle<LiquidMachineInit> machine, Handle<ObjectInit> glass, PourPlan plan) {
  const ActionOptions options{.colorOverride = plan.color};
  co_await machine->_backing._startPourActions.InvokeAction(glass->transform(), machine->commonArgs(), options);
  // The machine or the glass may have been destroyed during the wait, so both handles are tested
  // again.
  if (plan.request.startPourActions && machine && glass) {
    co_await plan.request.startPourActions->InvokeAction(glass->transform(), machine->commonArgs(), options);
  }
  co_await Delay(machine->_backing._delayBeforePour);
  const float timeStart = Time::time();
  // Ends when the glass is full, gone or swapped for another. At 60 frames a second the limit of
  // 5000 is reached after about 83 seconds.
  for (int tries = 0; tries < kMaxPourFrames && machine && glass && machine->_container == glass; ++tries) {
    LiquidContainer& receiver = Deref(glass->GetProperty<LiquidContainer>());
    // The state is read afresh each frame, so a change made from outside, such as by
    // FinishForSave, is built on and not overwritten.
    const LiquidTransfer step = TransferLiquids(plan.infiniteDrinkSource, receiver.state(), plan.maxTransferSpeed,
                                                plan.allowFillingSameLiquidAgain);
    if (receiver.state() == step.target) break;
    receiver.LiquidInUpdate(step.target);
    co_await WaitForNextFrame();
  }
  // Counted from the first flow, after the start actions and the delay. With a minimum of 2
  // seconds, a glass filled in 1.2 waits for 0.8 more, and with none set the pour ends at once.
  if (const Option<float> minimum = machine->_backing._minPourDuration) {
    while (Time::time() - timeStart < *minimum) co_await WaitForNextFrame();
  }
}

// Undoes what Pour set up. The stop actions act on the glass, so they are left out if it is gone,
// while the button and the locks are seen to either way.
Task<> LiquidMachineInit::Finish(Handle<LiquidMachineInit> machine, Handle<ObjectInit> glass, PourPlan plan) {
  if (IAudioTrackControl* sound = machine->_pourAudioTrack.track()) sound->StopAudio();
  if (glass) {
    const ActionOptions options{.colorOverride = plan.color};
    co_await machine->_backing._stopPourActions.InvokeAction(glass->transform(), machine->commonArgs(), options);
    if (plan.request.stopPourActions && glass) {
      co_await plan.request.stopPourActions->InvokeAction(glass->transform(), machine->commonArgs(), options);
    }
  }
  if (plan.request.button) {
    // The machine still counts as in use here, so the button's own callback turns this press away.
    co_await plan.request.button->InvokeAction(machine->commonArgs(), false);
    machine->SetOtherButtonsClickable(plan.request.button.get(), true);
  }
  machine->_pour = None;
  // Last of all, because from here on a new press can start the next pour, and `_pour` must be
  // clear by then.
  machine->SetInUse(None);
}

}  // namespace Vozira
