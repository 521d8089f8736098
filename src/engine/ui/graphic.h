#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/ui/ui_component.h"

namespace Engine {

/// How a canvas wants a graphic drawn.
struct GraphicPaint {
  DrawState state;  ///< All but the texture.
  Affine toWorld;
  Color color;
  float artScale = 0;     ///< See `Canvas::artScale`.
  bool isShadow = false;  ///< Everything takes `color`, also what has a colour of its own.
};

/// Something that a canvas draws in its entity's rectangle, and that a finger can hit. An entity has at most one.
class Graphic : public UiComponent {
 public:
  void Describe(Fields& fields) override;

  Color color() const { return _color; }
  void SetColor(Color color) { _color = color; }
  /// Multiplies the colour. It belongs to whatever shows the state of a control.
  Color tint() const { return _tint; }
  void SetTint(Color tint) { _tint = tint; }

  /// None draws the plain texture.
  const AssetRef<Material>& material() const { return _material; }
  void SetMaterial(AssetRef<Material> material) { _material = std::move(material); }

  /// Whether it catches touches, however transparent it is.
  bool touchTarget() const { return _touchTarget; }
  void SetTouchTarget(bool touchTarget) { _touchTarget = touchTarget; }
  /// A touch target that takes no touch for now, as a button of the screen while a question covers the house: it stays
  /// a control where it stands.
  bool isWithheld() const { return _isWithheld; }
  void SetWithheld(bool isWithheld) { _isWithheld = isWithheld; }
  /// Whether a touch can hit it now.
  bool takesTouches() const { return _touchTarget && !_isWithheld; }

  /// A hole is not shown and catches no touches: it erases its shape from what its canvas has drawn before it.
  bool isHole() const { return _isHole; }

  /// Whether a touch at this point hits it. Override it to narrow the rectangle.
  virtual bool HitTest(const ScreenPoint& point) const;
  virtual void Draw(DrawList& list, const GraphicPaint& paint) const = 0;

 protected:
  explicit Graphic(Color color = Color::kWhite) : _color(color) {}

 private:
  Color _color;
  Color _tint = Color::kWhite;
  AssetRef<Material> _material;
  bool _touchTarget = true;
  bool _isWithheld = false;
  bool _isHole = false;
};

}  // namespace Engine
