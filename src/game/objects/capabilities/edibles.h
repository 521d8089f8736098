// Food and drink, as the rules see them.
#pragma once

#include "core/math.h"
#include "game/objects/markers.h"
#include "game/objects/property.h"
#include "reactive/rx_val.h"
#include "services/contracts/template_address.h"

namespace Engine {
class Collider;
}

namespace Vozira {

struct SnapperData;

/// Something that liquid can be poured from or into.
class ILiquidContainer : public virtual IProperty {
 public:
  virtual const Marker<LiquidContainerType>& ContainerType() const = 0;
  /// An endless source.
  virtual bool isInfinite() const = 0;
  virtual bool CanPourTo(const Marker<LiquidContainerType>& type) const = 0;
  virtual bool CanPourToIfNotDragged(const Marker<LiquidContainerType>& type) const = 0;
  virtual bool CanPourFrom(const Marker<LiquidContainerType>& type) const = 0;

  /// One frame's pouring from this container; it stops by itself when nothing can flow. Either of the two may be the
  /// dragged object's.
  virtual void PourInto(ILiquidContainer& receiving, ObjectInit& draggedObject) = 0;
  /// One frame's drinking from this container, no faster than `maxSpeed`. False when nothing flowed.
  virtual bool PourIntoMouth(float maxSpeed) = 0;
  virtual void StopPouring() = 0;

  /// The shares of its drinks added up, 1 for full. What floats in them does not count.
  virtual float fillAmount() const = 0;
  /// Replaces all that it holds with one drink of that colour, up to `level`.
  virtual void FillWithOneDrink(Color color, float level) = 0;
  /// True while it holds a drink, or something that floats.
  virtual IRxVal<bool> hasSomethingInIt() const = 0;
};

/// Something to eat.
class IFood : public virtual IProperty {
 public:
  virtual Color GetColor() const = 0;
  /// The template of what closes a stack that begins with this food, like the top of a bun.
  virtual Option<TemplateAddress> isStackWithItemOnTop() const = 0;
  /// Its fall has ended at that world position, where it may leave a stain.
  virtual void OnLanded(Vector2 position, float fallDistance) = 0;
  /// The box by which it takes what is stacked on it, where that is not a box of its look: it draws nothing, and a
  /// finger passes through it. Null where there is none.
  virtual const Engine::Collider* reachForStacking() const { return nullptr; }
};

/// Something that freezes and thaws according to what it lies in.
class IFreezable : public virtual IProperty {
 public:
  virtual bool isFrozen() const = 0;
  /// It, or something that carries it, has been put somewhere.
  virtual void SnapHierarchyChanged() = 0;
  virtual void SnapperUnsnapped(const SnapperData& previous) = 0;
};

}  // namespace Vozira
