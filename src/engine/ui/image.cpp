/*
 * Measures and draws a sprite, or a plain colour where there is none. On creation the rectangle
 * may take the sprite's size, and later `Measure` asks the layout for that size or, in any mode
 * but Simple, for the border's alone. `Draw` settles the area and the texture first and then takes
 * one of three ways: a sprite shown in full is drawn in its mode, a radial fill as triangles and a
 * straight fill as one quad. A partial fill therefore takes no notice of the draw mode.
 */
#include "engine/ui/image.h"

#include "engine/content/fields.h"
#include "engine/render/sprite_geometry.h"
#include "engine/ui/canvas.h"

namespace Engine {
namespace {

/// The point of `whole` at these shares of its size.
Vector2 PointAt(const Rect& whole, Vector2 shares) { return whole.min() + whole.size() * shares; }

Rect PartOf(const Rect& whole, const Rect& shares) {
  return Rect::FromMinMax(PointAt(whole, shares.min()), PointAt(whole, shares.max()));
}

/// What its border takes of a sprite's width and height.
Vector2 FramePixels(const Sprite& sprite) {
  const SpriteBorder& border = sprite.border();
  return {border.left + border.right, border.bottom + border.top};
}

/// Where a clock's hand that has made this share of a turn leaves the unit square.
Vector2 EdgePoint(float turn) {
  // Turn 0 points straight up and positive turns go clockwise. Dividing by the longer component
  // pushes the hand out to the edge: an eighth of a turn is about (0.71, 0.71), which becomes the
  // corner (1, 1).
  const Vector2 hand(std::sin(2 * kPi * turn), std::cos(2 * kPi * turn));
  return 0.5f + 0.5f * hand / std::max(std::abs(hand.x), std::abs(hand.y));
}

}  // namespace

void Image::Describe(Fields& fields) {
  Graphic::Describe(fields);
  fields.Add("sprite", _sprite);
  fields.Add("drawMode", _drawMode);
  fields.Add("spriteScale", _spriteScale).Positive();
  fields.Add("preserveAspect", _preserveAspect);
  fields.Add("fillMethod", _fillMethod);
  fields.Add("fillAmount", _fillAmount);
}

void Image::OnCreate() {
  RectTransform& own = rectTransform();
  // One asked length is enough to leave both axes alone.
  if (!_sprite || own.AskedLength(UiAxis::Horizontal) || own.AskedLength(UiAxis::Vertical)) return;
  for (const UiAxis axis : kUiAxes) {
    if (!own.IsStretched(axis)) own.FitLength(axis, Along(axis, nativeSize()));
  }
}

void Image::SetSprite(AssetRef<Sprite> sprite) {
  if (sprite == _sprite) return;
  _sprite = std::move(sprite);
  InvalidateLayout();
}

SpriteDrawMode Image::drawMode() const {
  // Without a sprite the mode is Simple, which keeps `Measure` from reaching `*_sprite`.
  return _sprite ? _drawMode.GetOrElse(_sprite->drawMode()) : SpriteDrawMode::Simple;
}

// Needs a sprite. An art scale of 100, a sprite scale of 2 and 100 pixels per unit make 2 canvas
// units per pixel.
float Image::UnitsPerPixel(float artScale) const { return artScale * _spriteScale / _sprite->pixelsPerUnit(); }

float Image::ArtScale() const {
  const Canvas* owner = canvas();
  return owner ? owner->artScale() : Canvas::kDefaultArtScale;
}

Vector2 Image::nativeSize() const { return _sprite ? _sprite->size() * ArtScale() * _spriteScale : Vector2(0); }

void Image::SetNativeSize() {
  if (!_sprite) return;
  RectTransform& own = rectTransform();
  // Anchors at (0, 0) and (1, 1) meet at (0.5, 0.5).
  const Vector2 middle = (own.anchorMin() + own.anchorMax()) / 2.f;
  own.SetAnchors(middle, middle);
  own.SetSize(nativeSize());
}

LayoutSize Image::Measure(UiAxis axis) {
  if (drawMode() == SpriteDrawMode::Simple) return {.preferred = Along(axis, nativeSize())};
  return {.preferred = Along(axis, FramePixels(*_sprite)) * UnitsPerPixel(ArtScale())};
}

Rect Image::DrawnRect() const {
  const Rect room = rectTransform().rect();
  if (!_preserveAspect || !_sprite || drawMode() != SpriteDrawMode::Simple) return room;
  // The smaller scale fits both axes: a 50 by 50 sprite in a room of 200 by 100 could grow 4 or 2
  // times, and is drawn at 100 by 100.
  const Vector2 scales = room.size() / _sprite->size();
  const Vector2 size = _sprite->size() * std::min(scales.x, scales.y);
  // The pivot is the local origin, so the smaller rectangle shares it with the room.
  const Vector2 min = -size * rectTransform().pivot();
  return Rect::FromMinMax(min, min + size);
}

void Image::Draw(DrawList& list, const GraphicPaint& paint) const {
  const Rect area = DrawnRect();
  if (area.width <= 0 || area.height <= 0) return;
  DrawState state = paint.state;
  state.texture = _sprite ? _sprite->texture().get() : nullptr;
  list.Use(state);

  const Rect uv = _sprite ? _sprite->uv() : kWholeTexture;
  if (_sprite && fillAmount() == 1) {
    // A border that does not fit shrinks along both axes alike, which keeps its corners round.
    const Vector2 most = area.size() / FramePixels(*_sprite);
    // Without a border the division above gives infinity, as the area is not empty here, and the
    // plain scale wins.
    const float unitsPerPixel = std::min({UnitsPerPixel(paint.artScale), most.x, most.y});
    AddSprite(list, *_sprite, drawMode(), paint.toWorld, area, unitsPerPixel, paint.color);
  } else if (_fillMethod == FillMethod::Clockwise || _fillMethod == FillMethod::Anticlockwise) {
    DrawRadialFill(list, paint, area, uv);
  } else {
    // Area and texture are cut by the same shares, so a partial fill hides part of the sprite and
    // does not squeeze it.
    list.AddQuad(paint.toWorld, PartOf(area, FilledShares()), PartOf(uv, FilledShares()), paint.color);
  }
}

Rect Image::FilledShares() const {
  const float amount = fillAmount();
  switch (_fillMethod) {
    // These are an origin and a size: a quarter from the right is {0.75, 0, 0.25, 1}.
    case FillMethod::FromRight: return {1 - amount, 0, amount, 1};
    case FillMethod::FromBottom: return {0, 0, 1, amount};
    case FillMethod::FromTop: return {0, 1 - amount, 1, amount};
    default: return {0, 0, amount, 1};
  }
}

void Image::DrawRadialFill(DrawList& list, const GraphicPaint& paint, const Rect& area, const Rect& uv) const {
  // Steps of an eighth of a turn meet every corner.
  constexpr float kStep = 0.125f;
  constexpr std::array<std::uint32_t, 3> kTriangle{0, 1, 2};
  const float direction = _fillMethod == FillMethod::Clockwise ? 1 : -1;
  const auto vertex = [&](Vector2 shares) { return Vertex{PointAt(area, shares), PointAt(uv, shares)}; };
  // A fill of 0.3 makes slices that end at 0.125, 0.25 and 0.3; a fill of 0 makes none.
  for (float from = 0; from < fillAmount(); from += kStep) {
    const float to = std::min(from + kStep, fillAmount());
    const std::array slice{vertex({0.5f, 0.5f}), vertex(EdgePoint(from * direction)),
                           vertex(EdgePoint(to * direction))};
    list.AddTriangles(paint.toWorld, slice, kTriangle, paint.color);
  }
}

}  // namespace Engine
