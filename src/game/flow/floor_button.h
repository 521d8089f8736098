#pragma once

#include "engine/scene/component.h"
#include "game/flow/game_scene_settings.h"

namespace Quillkit {
class UIButton;
}

namespace Vozira {

/// A button of the floor selection, and the place in the house that it leads to.
class FloorButton final : public Component {
 public:
  void Describe(Fields& fields) override;

  UIButton& button() const { return *_button; }
  GameSceneArgs ToGameSceneArgs() const { return {_gameSceneSettings, _floor, _position}; }

 private:
  int _floor = 0;
  FloorPosition::Side _position = FloorPosition::Side::Left;
  Handle<UIButton> _button;
  AssetRef<GameSceneSettings> _gameSceneSettings;
};

}  // namespace Vozira
