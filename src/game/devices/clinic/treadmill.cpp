/*
 * Runs a treadmill whose belt, sound, doll animation and pulse display all follow from three
 * inputs: whether a doll stands in the holder, how often the button was clicked, and whether the
 * clip is on a doll. They meet in OnStateChange, which picks the speed and starts or stops two
 * tasks, one that reseats a doll just arrived and one that refreshes the pulse. The belt is a
 * separate component that scrolls a texture at the speed it is given.
 */
#include "game/devices/clinic/treadmill.h"

#include <cmath>

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_time.h"
#include "engine/text/text_mesh.h"
#include "game/actions/clickable_part.h"
#include "reactive/rx_val_zip.h"

namespace Vozira {
namespace {

constexpr std::string_view kNoPulse = "---";

}  // namespace

void TextureMovingUV::Describe(Fields& fields) {
  fields.Add("_moveDirection", _moveDirection);
  fields.Add("_renderer", _renderer).Required();
  fields.Add("_isAutonomous", _isAutonomous);
  fields.Add("_speed", _speed);
}

void TextureMovingUV::OnStart() {
  if (_isAutonomous) _currentSpeed = _speed;
}

void TextureMovingUV::OnUpdate() {
  // The remainder keeps the offset between -1 and 1, so it does not lose precision as time passes;
  // whole units can be dropped because the texture repeats. From -0.95, a step of 0.1 gives -1.05,
  // which becomes -0.05.
  _currentOffset = std::fmod(_currentOffset - Time::deltaTime() * _currentSpeed, 1.f);
  const Vector2 offset = _moveDirection == Direction::U ? Vector2(_currentOffset, 0) : Vector2(0, _currentOffset);
  _renderer->sharedMaterial().SetMainTextureOffset(offset);
}

void TreadmillState::Describe(Fields& fields) {
  fields.Add("characterAnimation", characterAnimation);
  fields.Add("treadmillAnimation", treadmillAnimation);
  fields.Add("minMaxPulseNumber", minMaxPulseNumber);
  fields.Add("treadmillSound", treadmillSound);
  fields.Add("speed", speed);
}

void Treadmill::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_heartRateClipperSnapper", _heartRateClipperSnapper);
  fields.Add("_heartRateClipperDraggable", _heartRateClipperDraggable);
  fields.Add("_characterHolder", _characterHolder);
  fields.Add("_speedButton", _speedButton).Required();
  fields.Add("_pulseText", _pulseText).Required();
  fields.Add("_heartIcon", _heartIcon).Required();
  fields.Add("_textureMovingUV", _textureMovingUV).Required();
  // At least one state is needed: OnStateChange takes a remainder by their number and reads the
  // first one.
  fields.Add("_treadmillStates", _treadmillStates).NonEmpty();
  fields.Add("_placeOnCharacter", _placeOnCharacter);
}

std::unique_ptr<ObjectInit> Treadmill::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<TreadmillInit>(*this, args);
}

TreadmillInit::TreadmillInit(Treadmill& backing, const ObjectInitArgs& args)
    : ObjectInit(args),
      _backing(backing),
      _speedButton(std::make_shared<ClickablePartInit>(*backing._speedButton, *this)) {
  // A click only raises the count; the new speed follows from the subscription made in PostLoad.
  _speedButton->onClick().Subscribe(tracker(), [this] { _buttonClicks.Set(_buttonClicks.value() + 1); });
  _backing._characterHolder.Initialize(*this);
  _backing._heartRateClipperDraggable.Initialize(*this);
  _backing._heartRateClipperSnapper.Initialize(*this);
  _backing._placeOnCharacter.Initialize(*this);
  // One sound for each state in the same order, so that a state's index also finds its sound.
  for (const TreadmillState& state : _backing._treadmillStates) {
    _stateSounds.emplace_back(audio(), transform(), state.treadmillSound);
  }
}

void TreadmillInit::OfferProperties(PropertyQuery& query) {
  // Offers the treadmill itself as the holder, not the inner one, so that dolls are put on through
  // the reseating layer.
  query.Offer(static_cast<ICustomSnapperHolder&>(*this));
  query.Offer(_clip);
  ObjectInit::OfferProperties(query);
}

void TreadmillInit::SetStateFromSave(const ISaveData& record, const RestoreContext& context) {
  // Through the treadmill, as a doll put on it is: the reseat at a new speed leaves the holder as it is only then.
  SnapperHolderBase::SetStateFromSave(static_cast<ICustomSnapperHolder&>(*this),
                                      record.As<TreadmillSaveData>().holderData, context);
}

void TreadmillInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _backing._characterHolder.PostLoad(commonArgs);
  _backing._heartRateClipperDraggable.PostLoad(commonArgs);
  _backing._heartRateClipperSnapper.PostLoad(commonArgs);
  _backing._placeOnCharacter.PostLoad(_clip.GetTransform());
  _clip.PostLoad();
  // All three inputs share one handler, so OnStateChange has to compare with `_hadCharacter` to
  // tell an arrival from a click.
  RxValOps::ZipSubscribe(_backing._characterHolder.conditionSnappedCharacters(), _buttonClicks,
                         _backing._heartRateClipperSnapper.snapToCharacterCondition(), tracker(),
                         [this](const HasSnappedCharacterCondition& holder, int clicks,
                                const SnappedToCharacterCondition& heartRateDevice) {
                           OnStateChange(holder.hasSnappedCharacters, clicks, heartRateDevice.isSnapped);
                         });
  ObjectInit::PostLoad(commonArgs);
}

// Neither the clicks nor the clip are recorded, so a loaded treadmill begins at its first speed.
SaveDataPtr TreadmillInit::CreateSaveData() const {
  auto record = std::make_shared<TreadmillSaveData>();
  record->location = objectLocation();
  record->holderData = _backing._characterHolder.CreateSaveData2();
  return record;
}

Option<std::vector<ClickableData>> TreadmillInit::GetActiveClickableParts() {
  return std::vector<ClickableData>{{_speedButton}};
}

// Stops the old state's sound before it picks the new state, since `_currentState` is the index of
// both. A call with an unchanged count picks the same state and starts its sound again.
void TreadmillInit::OnStateChange(bool hasCharacter, int clicks, bool isClipOnCharacter) {
  const auto& states = _backing._treadmillStates;
  if (_currentState >= 0) {
    if (IAudioTrackControl* sound = _stateSounds[_currentState].track()) sound->StopAudio();
  }
  // The count only grows and the remainder wraps it: with three states, the fourth click gives 4 %
  // 3 = 1, the second state.
  _currentState = clicks % static_cast<int>(states.size());
  const TreadmillState& state = states[_currentState];
  _stateSounds[_currentState].PlayOnce();
  _backing._textureMovingUV->SetSpeed(state.speed);

  if (hasCharacter && !_hadCharacter) {
    _reseat.Start(lifetime(), ReseatNextFrame());
  } else if (hasCharacter) {
    // She runs at the new speed.
    Reseat(state.characterAnimation);
  }
  // Stored after the comparison above, and before the waiting reseat reads it in the next frame.
  _hadCharacter = hasCharacter;
  if (!isClipOnCharacter) return StartPulseUpdate(None);
  // A clip on a doll while nobody stands on the treadmill shows the first state's pulse, whatever
  // the speed.
  StartPulseUpdate(hasCharacter ? state.minMaxPulseNumber : states.front().minMaxPulseNumber);
}

// The slot that runs it is this object's own.
Task<> TreadmillInit::ReseatNextFrame() {
  co_await WaitForNextFrame();
  // Checked again because the doll may have left during the wait. The state is also read only now,
  // so a click in between counts.
  if (_hadCharacter) Reseat(_backing._treadmillStates[_currentState].characterAnimation);
}

void TreadmillInit::StartPulseUpdate(Option<MinMaxInt> maybePulseValues) {
  if (maybePulseValues) return _pulseNumberUpdate.Start(lifetime(), UpdatePulse(*maybePulseValues));
  // Cancelled before the display is cleared, or the loop could write a number over the dashes.
  _pulseNumberUpdate.Cancel();
  _backing._heartIcon->SetActive(false);
  // The loop flips this flag before it shows the icon, so the next pulse begins with the heart
  // visible.
  _isIconEnabled = false;
  _backing._pulseText->SetText(std::string(kNoPulse));
}

// The slot that runs it is this object's own.
Task<> TreadmillInit::UpdatePulse(MinMaxInt range) {
  while (true) {
    _backing._pulseText->SetText(std::to_string(range.Random()));
    _isIconEnabled = !_isIconEnabled;
    _backing._heartIcon->SetActive(_isIconEnabled);
    co_await Delay(kPulseSeconds, TimeKind::Real);
  }
}

void TreadmillInit::Update() { _clip.Follow(); }

}  // namespace Vozira
