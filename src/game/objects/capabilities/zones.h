// The two sides of "a tool works inside an area".
#pragma once

#include "game/objects/markers.h"
#include "game/objects/property.h"

namespace Vozira {

class TriggerForwarder;

/// An area of an object that notices tools. A forwarder is main when it stands on its object's own entity.
class IInteractionZone : public virtual IProperty {
 public:
  virtual const ZoneTypes& GetTypes() const = 0;
  virtual bool CanInteractWithZone(const TriggerForwarder& forwarder, bool isMainForwarder) const = 0;
  virtual void OnEnterInteractionZone(ObjectInit& object) = 0;
  virtual void OnStayInteractionZone(ObjectInit& object) = 0;
  virtual void OnLeaveInteractionZone(ObjectInit& object) = 0;
};

/// Makes an object a tool that works in some kinds of area.
class IZoneEntering : public virtual IProperty {
 public:
  virtual const ZoneTypes& GetZoneTypes() const = 0;
  virtual bool CanInteractWithZone(const ZoneTypes& zones, const TriggerForwarder& forwarder,
                                   bool isMainForwarder) const = 0;
  virtual void EnterZone(const ZoneTypes& types) = 0;
  virtual void LeaveZone(const ZoneTypes& types) = 0;
};

/// An object whose zones work although nothing is being dragged, like a rolling ball's.
class IHasZonesForNonDraggedInteractions : public virtual IProperty {
 public:
  virtual const ZoneTypes& GetZonesForNonDraggedInteractions() const = 0;
  virtual bool canBeSnappedToSurfaceForNonDraggedInteractions() const = 0;
};

}  // namespace Vozira
