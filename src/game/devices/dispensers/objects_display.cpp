/*
 * Shows a set of sprites one at a time on a single moving part, which slides out and back in to
 * change picture. The index is a reactive value that changes before the slide starts, so the
 * counter text follows by subscription and not through the scroll itself. Initialize must come
 * before any scroll, since a step is taken modulo the number of sprites.
 */
#include "game/devices/dispensers/objects_display.h"

#include "core/errors.h"
#include "core/text.h"
#include "engine/content/fields.h"
#include "game/devices/tween_to_place.h"

namespace Vozira {

void ObjectsDisplay::CounterDisplay::Describe(Fields& fields) {
  fields.Add("_text", text).Required();
  fields.Add("_template", format).NonEmpty();
  fields.Add("_displayType", displayType);
}

void ObjectsDisplay::CounterDisplay::Apply(int left, int right) const {
  text->SetText(FormatText(format, left, right));
}

void ObjectsDisplay::Describe(Fields& fields) {
  fields.Add("_leftPosition", _leftPosition).Required();
  fields.Add("_rightPosition", _rightPosition).Required();
  fields.Add("_centerPosition", _centerPosition).Required();
  fields.Add("_movingPart", _movingPart).Required();
  fields.Add("_tweenDuration", _tweenDuration);
  fields.Add("_appearEase", _appearEase);
  fields.Add("_disappearEase", _disappearEase);
  fields.Add("_maybeCounterDisplay", _maybeCounterDisplay);
}

void ObjectsDisplay::Initialize(std::vector<AssetRef<Sprite>> sprites) {
  _sprites = std::move(sprites);
  _movingPart->SetSprite(At(_sprites, 0));
  if (!_maybeCounterDisplay) return;
  _currentIndex.Subscribe(tracker(), [this](int index) { _maybeCounterDisplay->Apply(index, count()); });
  _maybeCounterDisplay->text->entity().SetActive(true);
}

AssetRef<Sprite> ObjectsDisplay::GetNewSpriteAndUpdateIndex(int step) {
  // Adding count() keeps the sum from going negative, as % keeps the sign in C++: with 4 sprites,
  // a step of -1 from 0 gives (0 - 1 + 4) % 4 = 3.
  _currentIndex.Set((_currentIndex.value() + step + count()) % count());
  return At(_sprites, _currentIndex.value());
}

Task<> ObjectsDisplay::Scroll(Handle<Transform> disappearAt, Handle<Transform> appearAt, AssetRef<Sprite> sprite) {
  co_await SlideTo(disappearAt, _disappearEase);
  _movingPart->SetSprite(std::move(sprite));
  // The same part serves both pictures, so it jumps to the opposite side between the two slides,
  // once the old one is out.
  _movingPart->transform().SetPosition(appearAt->position());
  co_await SlideTo(_centerPosition, _appearEase);
}

Task<> ObjectsDisplay::SlideTo(Handle<Transform> goal, Ease ease) {
  co_await TweenToPlaceOf(_movingPart->transform(), *goal, _tweenDuration).SetEase(ease);
}

}  // namespace Vozira
