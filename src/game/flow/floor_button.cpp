/*
 * Binds a floor button to content; the button and the scene settings are required, while floor and
 * side have defaults.
 */
#include "game/flow/floor_button.h"

#include "engine/content/fields.h"
#include "toolkit/ui/ui_button.h"

namespace Vozira {

void FloorButton::Describe(Fields& fields) {
  fields.Add("_floor", _floor);
  fields.Add("_position", _position);
  fields.Add("_button", _button).Required();
  fields.Add("_gameSceneSettings", _gameSceneSettings).Required();
}

}  // namespace Vozira
