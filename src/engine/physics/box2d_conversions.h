// For the bodies of this folder only: gameplay never sees Box2D.
#pragma once

#include <box2d/b2_math.h>

#include "core/math.h"

namespace Engine {

inline b2Vec2 ToBox2d(Vector2 vector) { return {vector.x, vector.y}; }
inline Vector2 FromBox2d(b2Vec2 vector) { return {vector.x, vector.y}; }

}  // namespace Engine
