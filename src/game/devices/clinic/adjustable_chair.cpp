/*
 * Moves the parts of a chair while their buttons are held, and passes one part's value on to the
 * doll that sits in it. PostLoad builds an AdjustableChairParameter for each button, which steps
 * its value once a frame between press and release and writes it to the chair's animator.
 * SetStateFromSave has to run before PostLoad, since the parts take their starting values from
 * what it stored.
 */
#include "game/devices/clinic/adjustable_chair.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/scene/game_time.h"
#include "engine/ui/canvas.h"
#include "game/world/game_camera.h"
#include "toolkit/ui/ui_button.h"

namespace Vozira {

void AdjustableChairSaveData::Serialize(RecordFields& fields) {
  holderData.Serialize(fields);
  // Values are matched to the buttons by position alone, so reordering the buttons in content
  // would hand a saved value to another part.
  fields.AddOrDefault("prm", currentChairParameters);
  LocatedSaveData::Serialize(fields);
}

std::vector<ObjectId> AdjustableChairSaveData::GetReferencedObjectIds() const {
  std::vector<ObjectId> ids = holderData.GetReferencedObjectIds();
  ids.push_back(location.GetObjectId());
  return ids;
}

void AdjustableChairButtonData::Describe(Fields& fields) {
  fields.Add("_button", button).Required();
  fields.Add("_animatorParameter", animatorParameter).NonEmpty();
  fields.Add("_speed", speed);
  fields.Add("_needUpdateCharacterRotation", needUpdateCharacterRotation);
}

void AdjustableChair::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_characterHolder", _characterHolder);
  fields.Add("_chairAnimator", _chairAnimator).Required();
  fields.Add("_buttons", _buttons);
  fields.Add("_canvas", _canvas);
}

std::unique_ptr<ObjectInit> AdjustableChair::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<AdjustableChairInit>(*this, args);
}

AdjustableChairParameter::AdjustableChairParameter(float initialValue, const AdjustableChairButtonData& button,
                                                   Animator& animator)
    : _needToUpdateCharacter(button.needUpdateCharacterRotation),
      _speed(button.speed),
      _animator(animator),
      _parameter(button.animatorParameter) {
  // Goes through SetValue so that the animator has the starting value before the button is first
  // pressed.
  SetValue(initialValue);
}

void AdjustableChairParameter::StartUpdate(Lifetime& lifetime) { _loop.Start(lifetime, CustomUpdate()); }

// A turn noted by Step takes effect here, on release. Let go before an end, nothing was noted, and
// the next press goes on in the same direction.
void AdjustableChairParameter::StopUpdate() {
  if (_nextDirection != MoveDirection::None) _currentDirection = _nextDirection;
  _nextDirection = MoveDirection::None;
  _loop.Cancel();
}

// The slot that runs it belongs to this parameter, and ends with the chair.
Task<> AdjustableChairParameter::CustomUpdate() {
  while (true) {
    Step(Time::deltaTime());
    co_await WaitForNextFrame();
  }
}

// An end is noticed on the frame after it is reached. At speed 1 with frames of 0.1 seconds, going
// up from 0.95 gives 1.05; the next frame sets 1, stops, and notes Down for the next press.
void AdjustableChairParameter::Step(float seconds) {
  float value = _currentValue.value();
  switch (_currentDirection) {
    case MoveDirection::Down:
      if (value >= 0) {
        value -= _speed * seconds;
      } else {
        value = 0;
        _currentDirection = MoveDirection::None;
        // Kept apart from the current direction so that a button still held rests at the end
        // instead of swinging back.
        _nextDirection = MoveDirection::Up;
      }
      break;
    case MoveDirection::Up:
      if (value < 1) {
        value += _speed * seconds;
      } else {
        value = 1;
        _currentDirection = MoveDirection::None;
        _nextDirection = MoveDirection::Down;
      }
      break;
    case MoveDirection::None: break;
  }
  SetValue(value);
}

void AdjustableChairParameter::SetValue(float value) {
  _currentValue.Set(value);
  if (_animator) _animator->SetFloat(_parameter, value);
}

AdjustableChairInit::AdjustableChairInit(AdjustableChair& backing, const ObjectInitArgs& args)
    : ObjectInit(args), _backing(backing) {
  if (_backing._canvas) _backing._canvas->SetCamera(&initParameters().gameCamera.MainCamera());
  _backing._characterHolder.Initialize(*this);
}

void AdjustableChairInit::OfferProperties(PropertyQuery& query) {
  query.Offer(static_cast<ICustomSnapperHolder&>(*this));
  ObjectInit::OfferProperties(query);
}

void AdjustableChairInit::SetStateFromSave(const ISaveData& record, const RestoreContext& context) {
  const auto& saved = record.As<AdjustableChairSaveData>();
  _backing._characterHolder.SetStateFromSave(saved.holderData, context);
  _savedParameters = saved.currentChairParameters;
}

void AdjustableChairInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  ObjectInit::PostLoad(commonArgs);
  // Ties the seated doll's subscription to the chair's own tracker.
  tracker().Track(_characterSnappedTracker);
  _backing._characterHolder.PostLoad(commonArgs);

  for (std::size_t i = 0; i < _backing._buttons.size(); ++i) {
    const AdjustableChairButtonData& button = _backing._buttons[i];
    // The parts are held by pointer, so the reference captured below stays valid when the vector
    // grows.
    auto& parameter = *_chairParameters.emplace_back(
        std::make_unique<AdjustableChairParameter>(StartOf(i), button, *_backing._chairAnimator));
    button.button->isPressed().Subscribe(tracker(),
                                         [this, &parameter](bool isPressed) { OnButtonPressed(parameter, isPressed); });
  }

  // Subscribed after the parts are built, since OnCharacterSnapped searches them. The first
  // snapped object that is a character counts, and an empty handle means that there is none.
  currentlySnapped()
      .Map([](const SharedList<SnappedState>& snapped) {
        for (const SnappedState& state : snapped) {
          if (!state.holderData.snapperObject) continue;
          if (auto* character = state.holderData.snapperObject->GetProperty<ICharacter>()) {
            return Handle<ICharacter>(*character);
          }
        }
        return Handle<ICharacter>();
      })
      .Subscribe(tracker(), [this](const Handle<ICharacter>& character) { OnCharacterSnapped(character); });
}

float AdjustableChairInit::StartOf(std::size_t index) const {
  // Buttons beyond the end of the saved list start at 0 too.
  if (!_savedParameters || index >= _savedParameters->size()) return 0;
  const float saved = (*_savedParameters)[index];
  // A part that reaches an end is set to it on the frame after, so it is saved at most a step of its longest frame
  // past it. Further out, pressing could not bring it back in a child's patience, or at all.
  const AdjustableChairButtonData& button = _backing._buttons[index];
  const float step = std::abs(button.speed) * Time::kMaxDeltaTime;
  // With a step of 0.1, a saved 1.05 is kept as it is, while 1.5 is logged and cut to 1.
  if (saved >= -step && saved <= 1 + step) return saved;
  const float kept = std::clamp(saved, 0.f, 1.f);
  Log::Error(
      FormatText("Chair `{}`: its \"{}\" was saved at {}, more than a step of its button past 0 or 1, so it "
                 "starts at {}.",
                 GetObjectId().text(), button.animatorParameter, saved, kept));
  return kept;
}

SaveDataPtr AdjustableChairInit::CreateSaveData() const {
  auto record = std::make_shared<AdjustableChairSaveData>();
  record->location = objectLocation();
  record->holderData = _backing._characterHolder.CreateSaveData2();
  record->currentChairParameters = GetSavedParameters();
  return record;
}

std::vector<float> AdjustableChairInit::GetSavedParameters() const {
  // The counts differ until PostLoad has built the parts. Until then, a chair with two buttons
  // reports 0.25 for both.
  if (_chairParameters.size() != _backing._buttons.size()) {
    return std::vector<float>(_backing._buttons.size(), kUnsetParameter);
  }
  std::vector<float> values;
  values.reserve(_chairParameters.size());
  for (const auto& parameter : _chairParameters) values.push_back(parameter->current().value());
  return values;
}

void AdjustableChairInit::OnButtonPressed(AdjustableChairParameter& parameter, bool isPressed) {
  if (isPressed) {
    parameter.StartUpdate(lifetime());
  } else {
    parameter.StopUpdate();
  }
}

void AdjustableChairInit::OnCharacterSnapped(Handle<ICharacter> character) {
  // Comes first, or the previous doll would go on receiving the chair's values.
  _characterSnappedTracker.Dispose();
  _snappedCharacter.Set(character);
  if (!character) return;
  for (const auto& parameter : _chairParameters) {
    if (!parameter->needToUpdateCharacter()) continue;
    parameter->current().Subscribe(_characterSnappedTracker, [this, character](float rotation) {
      _currentChairRotation.Set(rotation);
      // The doll may be gone while this subscription still runs, so the handle is tested at each
      // change.
      if (character) character->SetDentistChairValue(rotation);
    });
    // The first flagged part alone drives the doll; a flag on a later button has no effect here.
    return;
  }
}

}  // namespace Vozira
