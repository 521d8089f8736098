// Properties that react to particular objects being dragged over theirs.
#pragma once

#include "engine/content/asset.h"
#include "game/objects/property.h"
#include "game/save/object_location.h"

namespace Engine {
class Sprite;
}

namespace Vozira {

/// Takes stickers.
class IOverlaySprites : public virtual IProperty {
 public:
  /// The sticker that objects of that source leave; empty for those that leave none.
  virtual AssetRef<Sprite> GetOverlayFor(const InteractableObjectHolderRef& source) const = 0;
  virtual void AddOverlay(const AssetRef<Sprite>& sprite) = 0;
};

/// Switches its object's states, some of which depend on what hovers over it.
class IObjectStateController : public virtual IProperty {
 public:
  virtual bool ChecksHoverOf(const InteractableObjectHolderRef& source) const = 0;
  virtual void OnHover(const ObjectLocation& draggedObject) = 0;
  virtual void OnUnHover(const ObjectLocation& draggedObject) = 0;
};

}  // namespace Vozira
