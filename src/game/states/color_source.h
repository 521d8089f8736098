#pragma once

#include <vector>

#include "game/objects/serialized_interactable.h"

namespace Engine {
class SpriteRenderer;
}

namespace Vozira {

/// Has a colour to give.
class IColorSource : public virtual IProperty {
 public:
  virtual Color GetColor() const = 0;
};

/// A paint pot: it shows its colour, and gives it to whatever is snapped into its object and has a `ColorChanger`.
class ColorSource final : public ISerializedInteractable, public IColorSource {
 public:
  void Describe(Fields& fields) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;

  Color GetColor() const override { return _color; }

 private:
  void HandleSnappedObject(const ObjectInit& object) const;

  Color _color;
  std::vector<Handle<SpriteRenderer>> _indicatorSprites;
};

}  // namespace Vozira
