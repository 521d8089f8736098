// Images of the lasting GUI that catch no touches while their key is held. The moving kinds also slide away, and catch
// touches again only once they are back in place. A missing image is skipped.
#pragma once

#include <functional>

#include "core/min_max.h"
#include "engine/tweening/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "services/shell/dock_slide.h"
#include "services/shell/gui_elements_manager.h"

namespace Brimvale {

/// Switches whether an image catches touches.
class GuiImageBasedDock : public GuiFilterElementBase {
 public:
  void Describe(Fields& fields) override;

 protected:
  void SetVisible(bool visible) override;

 private:
  Handle<Image> m_PhysicsImage;
};

/// Base of the image docks that move. An extra entity can be off for as long as the dock is away.
class GuiImageBasedMovingDock : public GuiImageBasedDock {
 protected:
  virtual void JumpToHidden() = 0;
  virtual void MoveTo(bool visible, std::function<void()> onArrival) = 0;

  bool _disableTransformIfHidden = false;
  Handle<Transform> _disableTransform;

 private:
  void StartHidden() final;
  void SetVisible(bool visible) final;
  void SetExtraActive(bool active) const;
};

/// Slides an image between two local positions.
class GuiImageBasedTweenDock : public GuiImageBasedMovingDock {
 public:
  void Describe(Fields& fields) override;

  // Nothing moves until the next refresh.
  void SetHiddenPos(Vector3 newHiddenPos) { _slide.m_Hidden = newHiddenPos; }
  void SetVisiblePos(Vector3 newVisiblePos) { _slide.m_Visible = newVisiblePos; }
  Vector3 currentHiddenPosition() const { return _slide.m_Hidden; }
  Vector3 currentVisiblePosition() const { return _slide.m_Visible; }

 private:
  void JumpToHidden() override { _slide.m_Transform->SetLocalPosition(_slide.m_Hidden); }
  void MoveTo(bool visible, std::function<void()> onArrival) override;

  DockSlide _slide;
};

/// Is also larger on a long screen, which is a phone's.
class GuiImageBasedTweenDockWithResize final : public GuiImageBasedTweenDock {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;

 private:
  MinMaxFloat _minMaxPopupScale{1, 1.35f};
  MinMaxFloat _verticalMultiplier{1.1f, 0.95f};
  Handle<RectTransform> _transformToScale;
  MinMaxFloat _minMaxAspectRatio{1.3333f, 2.3333f};
};

/// Slides an image between two anchored positions, so it suits the edges of any screen.
class GuiImageBasedAnchoredPositionDock final : public GuiImageBasedMovingDock {
 public:
  void Describe(Fields& fields) override;

 private:
  void JumpToHidden() override { _transform->SetAnchoredPosition(Vector2(_hidden)); }
  void MoveTo(bool visible, std::function<void()> onArrival) override;

  Handle<RectTransform> _transform;
  Vector3 _hidden{0, 0, 0};
  Vector3 _visible{0, 0, 0};
  float _duration = 0.35f;
  TweenHandle _move;
};

}  // namespace Brimvale
