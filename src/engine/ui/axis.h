#pragma once

#include <array>

#include "core/math.h"

namespace Engine {

/// A direction of the UI.
enum class UiAxis { Horizontal, Vertical };

/// In the order of layout: a text's height depends on its width.
inline constexpr std::array kUiAxes{UiAxis::Horizontal, UiAxis::Vertical};

inline float& Along(UiAxis axis, Vector2& vector) { return axis == UiAxis::Horizontal ? vector.x : vector.y; }
inline float Along(UiAxis axis, const Vector2& vector) { return axis == UiAxis::Horizontal ? vector.x : vector.y; }

}  // namespace Engine
