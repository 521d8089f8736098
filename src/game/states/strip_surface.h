#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/object_init.h"

namespace Vozira {

/// A surface on the strip of a `ButtonScroll`. It is switched off outside the window. What lies on it is clipped by the
/// mask, and neither clicks nor meets anything until it is taken off.
class StripSurface {
 public:
  /// The tracker must end no later than this does.
  StripSurface(ISurface& surface, Transform& mask, const ITracker& tracker);
  StripSurface(const StripSurface&) = delete;
  StripSurface& operator=(const StripSurface&) = delete;

  /// The window is in the mask's space.
  void ShowIfWithin(const Bounds& window);
  /// Once the strip has come to a stop: sorts what the window shows, and lets what lies loose before the window, let go
  /// there while another stop showed, fall clear of what it would hide now. With `isImmediately`, as for a save, it
  /// lands at once.
  void SettleIfVisible(bool isImmediately) const;

 private:
  /// An object on the surface, and how its sprites heeded masks before it came.
  struct Passenger {
    Handle<ObjectInit> object;
    std::vector<std::pair<Handle<Renderer>, SpriteMaskInteraction>> renderers;
  };

  void Follow(const ObjectList& load);
  static Passenger Board(ObjectInit& object);
  static void Release(const Passenger& passenger);

  Handle<ISurface> _surface;
  Handle<Transform> _mask;
  Vector3 _size;  ///< In the mask's units.
  bool _isVisible = true;
  std::vector<Passenger> _passengers;
};

}  // namespace Vozira
