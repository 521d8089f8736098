/*
 * Fades a dirt spot in and lets anything held in its zone wipe it away. The progress runs from 1,
 * fully dirty, down to 0, and doubles as the sprite's alpha.
 */
#include "game/household/dirt.h"

#include "engine/content/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_time.h"
#include "engine/tweening/tween.h"

namespace Vozira {
namespace {

constexpr float kFadeInSeconds = 0.35f;

}  // namespace

void DirtSaveData::Serialize(RecordFields& fields) {
  fields.Add("state", isVisible);
  LocatedSaveData::Serialize(fields);
}

void Dirt::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_interactionZone", _interactionZone);
  fields.Add("_dirtSprite", _dirtSprite).Required();
  fields.Add("_possibleDirtSprites", _possibleDirtSprites);
  fields.Add("_disappearTransparencyLevel", _disappearTransparencyLevel);
  fields.Add("_removalDuration", _removalDuration);
}

std::unique_ptr<ObjectInit> Dirt::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<DirtInit>(*this, args);
}

DirtInit::DirtInit(Dirt& backing, const ObjectInitArgs& args) : ObjectInit(args), _backing(backing) {
  _backing._interactionZone.Initialize(*this);
}

void DirtInit::SetStateFromSave(const ISaveData& record, const RestoreContext&) {
  SetDirtActive(record.As<DirtSaveData>().isVisible);
}

// Only dirty or not is kept, so a half wiped spot comes back whole.
SaveDataPtr DirtInit::CreateSaveData() const {
  auto record = std::make_shared<DirtSaveData>();
  // A spot that is still fading in is dirty all the same.
  record->isVisible = _currentDirtProgress > 0 || _fadeIn.isPlaying();
  record->location = objectLocation();
  return record;
}

void DirtInit::SetDirtActive(bool isActive) {
  // False changes nothing; it does not wipe a spot that is already shown.
  if (!isActive) return;
  const Handle<DirtInit> self = this;
  _fadeIn = TweenRange(lifetime(), 0.f, 1.f, kFadeInSeconds, [self](float alpha) {
              if (self) self->ShowAmount(alpha);
            }).OnComplete([self] {
    if (!self) return;
    self->_isDirtEnabled = true;
    self->_currentDirtProgress = 1;
  });
}

bool DirtInit::CanInteractWithZone(const TriggerForwarder& forwarder, bool isMainForwarder) const {
  return _backing._interactionZone.CanInteractWithZone(forwarder, isMainForwarder);
}

void DirtInit::OnStayInteractionZone(ObjectInit&) {
  // Keeps a tool from drawing over a wiped spot, whose progress stays 0 until a new fade has
  // ended.
  if (_currentDirtProgress <= 0) return;
  _currentDirtProgress -= Time::deltaTime() / _backing._removalDuration;
  // With a removal duration of 2 and a level of 0.2, the spot fades for about 1.6 seconds and then
  // vanishes at once instead of lingering faintly.
  if (_currentDirtProgress <= _backing._disappearTransparencyLevel) {
    _isDirtEnabled = false;
    _currentDirtProgress = 0;
  }
  ShowAmount(_currentDirtProgress);
}

void DirtInit::ShowAmount(float alpha) const {
  if (_backing._dirtSprite) _backing._dirtSprite->ChangeAlpha(alpha);
}

}  // namespace Vozira
