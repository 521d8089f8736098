#pragma once

#include <memory>
#include <vector>

#include "game/actions/triggered_actions.h"
#include "game/objects/property.h"

namespace Vozira {

class ClickablePartInit;

/// Something that answers a tap: a whole object, or one of its clickable parts.
class IClickable : public virtual IProperty {
 public:
  // For a kind that content can put into a clickable part.
  virtual void Describe(Fields&) {}
  virtual void Initialize(ObjectInit&) {}

  bool canBeClicked() const { return _canBeClicked; }
  void SetCanBeClicked(bool canBeClicked) { _canBeClicked = canBeClicked; }
  virtual bool AreTriggerActionsRunning() const = 0;
  bool canBeClickedAndNoActionsArePlaying() const { return canBeClicked() && !AreTriggerActionsRunning(); }

  /// Whether the actions ran. Await it, or `Spawn` it on the scene: a tap may destroy its own object.
  virtual Task<bool> InvokeAction(const PostLoadInitCommonArgs& commonArgs, ActionOptions options) = 0;

 private:
  bool _canBeClicked = true;
};

/// A clickable part as its object offers it to a touch. One that cannot be clicked still uses the touch up.
struct ClickableData {
  std::shared_ptr<ClickablePartInit> init;
  bool canBeClicked = true;
};

/// A property of a composable object that has clickable parts.
class IClickablePartSerializedInteractable : public virtual IProperty {
 public:
  virtual std::vector<ClickableData> GetActiveClickableParts() = 0;
};

}  // namespace Vozira
