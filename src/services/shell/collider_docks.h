// Parts of the lasting GUI that cannot be touched through their collider while their key is held. A missing collider
// is skipped.
#pragma once

#include "engine/physics/collider.h"
#include "services/shell/dock_slide.h"
#include "services/shell/gui_elements_manager.h"

namespace Brimvale {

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

}  // namespace Brimvale
