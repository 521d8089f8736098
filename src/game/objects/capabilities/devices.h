// The devices that the rules know of.
#pragma once

#include "game/objects/capabilities/traits.h"

namespace Vozira {

/// Keeps a weighable thing where it is let go.
class IWeighingScale : public virtual IProperty {
 public:
  virtual void AddWeight(IWeighable& weighable) = 0;
};

/// A bin.
class IObjectConsumer : public virtual IProperty {
 public:
  /// True while it is swallowing something.
  virtual bool isBusy() const = 0;
  virtual bool CanDestroy(const ObjectInit& object) const = 0;
  virtual void Open() = 0;
  virtual void Close() = 0;
  /// Starts to swallow the object.
  virtual void Destroy(ObjectInit& object) = 0;
};

/// A chamber in which things float.
class IGravityChamber : public virtual IProperty {
 public:
  /// Takes in an object that was saved floating in it. Its local pose is set afterwards.
  virtual void AddObjectFromSave(ObjectInit& object) = 0;
};

/// A machine in the middle of work that a load could not take up again, such as a pour: a save has it done at once,
/// and the machine ends its work as usual in the frames after.
class IFinishesForSave : public virtual IProperty {
 public:
  virtual void FinishForSave() = 0;
};

/// A device that takes things of the house off the map and brings them back, such as an ambulance.
class ITraveller : public virtual IProperty {
 public:
  /// Puts what is away at home for a save, since a load brings nothing back on its way; the trip's next frame puts it
  /// on the road again.
  virtual void ComeHomeForSave() = 0;
};

}  // namespace Vozira
