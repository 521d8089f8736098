// The layers that tell the UI from the game.
#pragma once

#include <string_view>

#include "engine/scene/entity.h"

namespace Vozira::GameLayers {

inline constexpr std::string_view UI = "UI";
inline constexpr std::string_view GAME = "Game";

inline constexpr LayerMask Ui = MaskOf(5);
inline constexpr LayerMask Game = MaskOf(0);

constexpr bool CheckLayer(int layer, LayerMask mask) { return (mask & MaskOf(layer)) != 0; }

}  // namespace Vozira::GameLayers
