// Small properties that one rule each asks for.
#pragma once

#include <cstdint>

#include "core/math.h"
#include "game/objects/property.h"

namespace Vozira {

/// Its object keeps the finger that touched it, although it does not count as dragged.
class IKeepsFinger : public virtual IProperty {};

/// Its object stays switched on however far it is from the camera.
class INeverCulled : public virtual IProperty {};

/// Furniture that answers a tap. A touch on it moves the view all the same, so it hears of the tap only once the finger
/// has lifted without the view having moved.
class ISceneTappable : public virtual IProperty {
 public:
  virtual void Tapped() = 0;
};

/// A cable. An object that has one cannot be put into the storage tray.
class IWireElement : public virtual IProperty {
 public:
  virtual void Touching(bool touchHeld) = 0;
};

/// Something that can be dirty.
class IWashable : public virtual IProperty {
 public:
  virtual bool IsClean() const = 0;
  virtual void MakeClean() = 0;
  virtual void MakeDirty() = 0;
};

/// Something that moves by itself to where it will stop, as a snail on its race to the end of its lane.
class IBoundFor : public virtual IProperty {
 public:
  /// How far it has still to go there; nothing while it is on no such way.
  virtual Vector2 WayStillToGo() const = 0;
};

/// Something that a scale can weigh.
class IWeighable : public virtual IProperty {
 public:
  virtual std::uint32_t GetWeight() const = 0;
};

}  // namespace Vozira
