// Components that change how graphics are drawn and hit. The canvas reads them; they do nothing by themselves.
#pragma once

#include "engine/ui/ui_component.h"

namespace Engine {

/// Fades every graphic at and below its entity, also on canvases below it.
class CanvasGroup final : public UiComponent {
 public:
  void Describe(Fields& fields) override;
  void OnFieldsChanged() override {}

  float alpha() const { return Clamp01(_alpha); }
  void SetAlpha(float alpha) { _alpha = alpha; }

  /// When false, touches pass through all those graphics.
  bool touchTarget() const { return _touchTarget; }
  void SetTouchTarget(bool touchTarget) { _touchTarget = touchTarget; }

 private:
  float _alpha = 1;
  bool _touchTarget = true;
};

/// Shows the graphics below its entity, and lets them be touched, only within its rectangle.
class Clip final : public UiComponent {
 public:
  void Describe(Fields& fields) override;

  /// Whether they also show only where the entity's own graphic is solid, as a round or turned window needs.
  bool toGraphic() const { return _toGraphic; }

 private:
  bool _toGraphic = false;
};

/// Draws its entity's graphic once more, behind it and shifted.
class Shadow final : public UiComponent {
 public:
  void Describe(Fields& fields) override;

  Color color() const { return _color; }
  void SetColor(Color color) { _color = color; }
  Vector2 offset() const { return _offset; }

 private:
  Color _color{0, 0, 0, 0.25f};
  Vector2 _offset{0, -4};
};

}  // namespace Engine
