/*
 * Runs the cable in two beats: Update moves its ends and redraws it, FixedUpdate advances the
 * simulation by a fixed step. Both rest when it is neither touched nor moving. Until Lay has made
 * a cable, they and Touching do nothing.
 */
#include "game/objects/wire_element.h"

#include "engine/content/fields.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/game_time.h"

namespace Vozira {
namespace {

constexpr float kAwakeSecondsAfterTouch = 0.5f;

}  // namespace

void WireElement::Describe(Fields& fields) {
  fields.Add("_dragTransform", _dragTransform).Required();
  fields.Add("_endTransform", _endTransform).Required();
  fields.Add("_lineRendererBack", _lineRendererBack).Required();
  _settings.Describe(fields);
}

void WireElement::PostLoad(const PostLoadInitCommonArgs&) {
  // The points come from world positions, so the object's own transform must not be applied to
  // them again.
  _lineRendererBack->SetUseWorldSpace(true);
  Lay();
}

void WireElement::Update() {
  // The far end may be part of another object, and gone before this one.
  if (!_cable || !_dragTransform || !_endTransform) return;
  _cable->MoveEnds(_dragTransform->position(), _endTransform->position());
  if (ShouldSimulate()) Draw();
}

void WireElement::FixedUpdate() {
  if (_cable && ShouldSimulate()) _cable->Simulate(Time::kFixedDeltaTime);
}

void WireElement::Touching(bool touchHeld) {
  // Held at second 10, it stays awake until 10.5, and each further call pushes that on. Letting go
  // ends it at once, and only movement keeps the cable going.
  if (_cable) _isTouchedUntilSeconds = touchHeld ? Time::time() + kAwakeSecondsAfterTouch : 0;
}

void WireElement::SetShown(bool isShown) {
  // Laid before the renderer is switched on, so the old line does not show.
  if (isShown) Lay();
  _lineRendererBack->SetEnabled(isShown);
}

void WireElement::Lay() {
  _cable = Cable(_settings, _dragTransform->position(), _endTransform->position());
  _cable->Simulate(Time::kFixedDeltaTime);
  Draw();
}

// Dereferences the cable, so callers check first that there is one.
bool WireElement::ShouldSimulate() const { return _isTouchedUntilSeconds > Time::time() || _cable->isMoving(); }

void WireElement::Draw() {
  const float z = _endTransform->position().z;
  _linePositions.clear();
  for (const Vector2& point : _cable->points()) _linePositions.emplace_back(point, z);
  _lineRendererBack->SetPositions(_linePositions);
}

}  // namespace Vozira
