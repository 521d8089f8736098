#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/future.h"
#include "engine/scene/handle.h"
#include "game/world/floor.h"

namespace Engine {
class Canvas;
class Graphic;
}  // namespace Engine

namespace Vozira {

class CameraController;
class FloorManager;
class ICullingManager;
class ObjectResolver;

/// The camera's x nearest to `wanted`, from `least` to `most`, at which none of the `things` lies under any of the
/// `controls`, which are given as they stand with the camera at x 0; `wanted` where every place has one under a
/// control.
float NearestClearX(float wanted, float least, float most, std::span<const Rect> controls,
                    std::span<const Rect> things);

/// Where a thing that stands in `box` comes to rest from `least` to `most` along x, near where it stands, with no part
/// of it under any of the `controls`; where it stands when there is no such place.
float NearestClearPlace(const Rect& box, float least, float most, std::span<const Rect> controls);

/// Keeps what a finger may pick up out from under the controls of the screen (the chest, the home button, the floor
/// arrows and whatever else the HUD shows) where a button takes the view to another storey. The view keeps its place
/// along the house as well as it can, and moves aside only as far as the nearest place where nothing lies under one.
class ClearView {
 public:
  ClearView(Canvas& hud, const CameraController& camera, const FloorManager& floors, const ICullingManager& culling,
            Future<Handle<ObjectResolver>> resolver);

  /// Whether the screen's controls and the things of the house are both there to be kept apart.
  bool isReady() const;
  /// Where the view comes to rest on the storey, near `wanted`, from `least` to `most`.
  float PlaceOn(const Floor& floor, float wanted, float least, float most) const;
  /// Where each control lies over the world in the view as it is, worked out once in a frame.
  const std::vector<Rect>& ControlsInView() const;
  /// A fingertip round the drawing of something, where a touch still means it.
  static Rect WithFingertip(const Rect& drawn);

 private:
  /// Of every control, over the world as it is seen now, moved by `shift`.
  std::vector<Rect> Controls(Vector2 shift) const;
  /// What a finger picks up on the storey, each with a fingertip round it, and where it comes down if it falls.
  std::vector<Rect> Things(const Floor& floor) const;

  /// The graphics of the HUD, found again only after some UI has come, gone or moved among its siblings.
  const std::vector<Handle<Graphic>>& Graphics() const;

  Handle<Canvas> _hud;
  mutable std::vector<Handle<Graphic>> _graphics;
  mutable std::uint64_t _graphicsVersion = 0;
  mutable std::vector<Rect> _inView;
  mutable Option<std::pair<std::int64_t, Vector3>> _inViewAt;  ///< The frame and the camera's place.
  const CameraController& _camera;
  const FloorManager& _floors;
  const ICullingManager& _culling;
  Future<Handle<ObjectResolver>> _resolver;
};

}  // namespace Vozira
