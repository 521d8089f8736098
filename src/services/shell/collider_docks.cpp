/*
 * Switches a collider, either at once or around a slide. When hiding, the collider goes off before
 * the slide starts; when showing, it comes back through OnFinish.
 */
#include "services/shell/collider_docks.h"

#include "engine/content/fields.h"

namespace Brimvale {
namespace {

constexpr float kSecondsBeforeColliderReturns = 0.6f;

}  // namespace

void GuiColliderBasedDock::Describe(Fields& fields) {
  GuiFilterElementBase::Describe(fields);
  fields.Add("m_Collider", m_Collider);
}

void GuiColliderBasedDock::SetVisible(bool visible) {
  if (m_Collider) m_Collider->SetEnabled(visible);
}

void GuiPhysicsBasedTweenDock::Describe(Fields& fields) {
  GuiColliderBasedDock::Describe(fields);
  _slide.Describe(fields);
}

void GuiPhysicsBasedTweenDock::SetVisible(bool visible) {
  if (!visible) GuiColliderBasedDock::SetVisible(false);
  const auto finish = [self = Handle(this), visible] {
    if (self) self->OnFinish(visible);
  };
  // Showing passes 0.6 seconds and hiding 0, as only a returning collider has to wait.
  _slide.Start(_slide.place(visible), finish, visible ? kSecondsBeforeColliderReturns : 0);
}

void GuiPhysicsBasedTweenDock::OnFinish(bool visible) {
  // Hiding has already switched the collider off. An override has to call this one, or the
  // collider stays off after showing.
  if (visible) GuiColliderBasedDock::SetVisible(true);
}

}  // namespace Brimvale
