// Parts of the lasting GUI that cannot be touched while their key is held. The moving kinds also slide away, and can be
// touched again only once they are back in place. A missing button, collider or image is skipped.
#pragma once

#include "core/min_max.h"
#include "engine/physics/collider.h"
#include "engine/tweening/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "services/shell/gui_elements_manager.h"

namespace Brimvale {

/// The two local positions between which a dock slides.
struct DockSlide {
  void Describe(Fields& fields);
  /// Takes over from a slide that is running, whose action then never runs.
  void Start(Vector3 target, std::function<void()> onArrival, float delaySeconds = 0) const;
  Vector3 place(bool visible) const { return visible ? m_Visible : m_Hidden; }

  Handle<Transform> m_Transform;
  Vector3 m_Hidden{0, 0, 0};
  Vector3 m_Visible{0, 0, 0};
  float m_Time = 1;  ///< Larger is slower; not seconds.
};

/// Switches a button.
class GuiButtonBaseDock : public GuiFilterElementBase {
 public:
  void Describe(Fields& fields) override;

 protected:
  void SetVisible(bool visible) override;

 private:
  Handle<Button> m_Button;
};

/// Slides a button.
class GuiButtonBasedTweenDock final : public GuiButtonBaseDock {
 public:
  void Describe(Fields& fields) override;

 private:
  void StartHidden() override { _slide.m_Transform->SetLocalPosition(_slide.m_Hidden); }
  void SetVisible(bool visible) override;

  DockSlide _slide;
};

/// Switches a collider.
class GuiColliderBasedDock : public GuiFilterElementBase {
 public:
  void Describe(Fields& fields) override;

 protected:
  void SetVisible(bool visible) override;

 private:
  Handle<Collider> m_Collider;
};

/// Slides something with a collider, which comes back only after a moment.
class GuiPhysicsBasedTweenDock : public GuiColliderBasedDock {
 public:
  void Describe(Fields& fields) override;

 protected:
  virtual void OnFinish(bool visible);

 private:
  void StartHidden() override { _slide.m_Transform->SetLocalPosition(_slide.m_Hidden); }
  void SetVisible(bool visible) override;

  DockSlide _slide;
};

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

/// A button whose first child shrinks while it is held.
class GuiScaleButton final : public Button {
 public:
  void OnDisable() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 private:
  void ScaleUp(float target);
};

}  // namespace Brimvale
