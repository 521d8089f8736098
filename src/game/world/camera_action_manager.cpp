/*
 * Reads the shakes that content has set up and, on request, starts the one of the wanted type on
 * the game camera's transform.
 */
#include "game/world/camera_action_manager.h"

#include "engine/content/fields.h"
#include "engine/render/camera.h"

namespace Vozira {

void CameraShakeAction::Describe(Fields& fields) {
  fields.Add("duration", duration);
  fields.Add("strength", shake.strength);
  fields.Add("vibrato", shake.vibrato);
  fields.Add("randomness", shake.randomness);
}

void CameraActionManager::CameraShakeData::Describe(Fields& fields) {
  fields.Add("type", type);
  fields.Add("shake", shake);
}

void CameraActionManager::Describe(Fields& fields) {
  fields.Add("gameCamera", _gameCamera).Required();
  fields.Add("shakeData", _shakeData);
}

void CameraActionManager::StartShake(CameraShakeType type) const {
  // The first entry of a type is the one used; a second for the same type has no effect.
  const auto entry = std::ranges::find(_shakeData, type, &CameraShakeData::type);
  if (entry != _shakeData.end()) entry->shake.StartAction(_gameCamera->transform());
}

}  // namespace Vozira
