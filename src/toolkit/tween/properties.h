// The properties of engine objects that timelines and state toggles animate. Each is a type with a Target, a Value, and
// a static Get and Set.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/ui/effects.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Quillkit::Properties {

/// A getter and a setter of T.
template <class T, auto kGet, auto kSet>
struct Accessors {
  using Target = T;
  using Value = std::decay_t<std::invoke_result_t<decltype(kGet), T&>>;

  static Value Get(T& target) { return std::invoke(kGet, target); }
  static void Set(T& target, const Value& value) { std::invoke(kSet, target, value); }
};

/// Part of another property's value. The rest is kept.
template <class Whole, auto kPart>
struct PartOf {
  using Target = typename Whole::Target;
  using Value = std::decay_t<std::invoke_result_t<decltype(kPart), typename Whole::Value&>>;

  static Value Get(Target& target) {
    auto whole = Whole::Get(target);
    return std::invoke(kPart, whole);
  }

  static void Set(Target& target, const Value& value) {
    auto whole = Whole::Get(target);
    std::invoke(kPart, whole) = value;
    Whole::Set(target, whole);
  }
};

template <class Whole, int kAxis>
using Axis = PartOf<Whole, [](auto& vector) -> float& { return vector[kAxis]; }>;
template <class Whole>
using Alpha = PartOf<Whole, &Color::a>;
template <class T>
using ColorOf = Accessors<T, &T::color, &T::SetColor>;

using Position = Accessors<Transform, &Transform::position, &Transform::SetPosition>;
using LocalPosition = Accessors<Transform, &Transform::localPosition, &Transform::SetLocalPosition>;
using LocalScale = Accessors<Transform, &Transform::localScale, &Transform::SetLocalScale>;
using LocalEulerAngles = Accessors<Transform, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles>;
using Rotation = Accessors<Transform, &Transform::rotation, &Transform::SetRotation>;

using AnchoredPosition =
    Accessors<RectTransform, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition>;
using Pivot = Accessors<RectTransform, &RectTransform::pivot, &RectTransform::SetPivot>;
using OffsetMin = Accessors<RectTransform, &RectTransform::offsetMin, &RectTransform::SetOffsetMin>;
using OffsetMax = Accessors<RectTransform, &RectTransform::offsetMax, &RectTransform::SetOffsetMax>;
using SizeDelta = Accessors<RectTransform, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta>;
using RectSize =
    Accessors<RectTransform, &RectTransform::size, [](RectTransform& rect, Vector2 size) { rect.SetSize(size); }>;

/// The height of a rectangle, with its anchors as they are. Across, it asks a layout for no more than it asked before.
struct RectHeight {
  using Target = RectTransform;
  using Value = float;

  static float Get(RectTransform& rect) { return rect.size().y; }
  static void Set(RectTransform& rect, float height) { rect.SetSize(UiAxis::Vertical, height); }
};

using CanvasGroupAlpha = Accessors<CanvasGroup, &CanvasGroup::alpha, &CanvasGroup::SetAlpha>;
using ImageFillAmount = Accessors<Image, &Image::fillAmount, &Image::SetFillAmount>;
using SpriteSize = Accessors<SpriteRenderer, &SpriteRenderer::size, &SpriteRenderer::SetSize>;
using AudioSourceVolume = Accessors<AudioSource, &AudioSource::volume, &AudioSource::SetVolume>;

/// The main colour of every material of a renderer.
struct RendererTint {
  using Target = Renderer;
  using Value = Color;

  static Color Get(Renderer& renderer) { return renderer.sharedMaterial().color(); }
  static void Set(Renderer& renderer, Color color) {
    for (int slot = 0; slot < renderer.materialCount(); ++slot) renderer.material(slot).SetColor(color);
  }
};

}  // namespace Quillkit::Properties
