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
class IGameCamera;
class ICullingManager;
class IStorageTray;
class ObjectInit;
class ObjectResolver;

/// The camera's x nearest to `wanted`, from `least` to `most`, at which none of the `things` lies under any of the
/// `controls`, which are given as they stand with the camera at x 0. Where every place has one under a control, the
/// nearest of those where what lies under them weighs least: each thing under each control as much as the weights of
/// the two multiplied (1 where they give none); `wanted` where there is no place from `least` to `most`.
float NearestClearX(float wanted, float least, float most, std::span<const Rect> controls, std::span<const Rect> things,
                    std::span<const float> controlWeights = {}, std::span<const float> thingWeights = {});

/// The place that `NearestClearX` finds, and what lies under the controls there weighs: 0 where it is clear, and
/// infinity where there is no place from `least` to `most`.
struct WeighedX {
  float x;
  float weight;
};
WeighedX LeastCoveredX(float wanted, float least, float most, std::span<const Rect> controls,
                       std::span<const Rect> things, std::span<const float> controlWeights = {},
                       std::span<const float> thingWeights = {});

/// Where a thing that stands in `box` comes to rest from `least` to `most` along x, near where it stands, with no part
/// of it under any of the `controls`; where it stands when there is no such place.
float NearestClearPlace(const Rect& box, float least, float most, std::span<const Rect> controls);

/// Where the thing has come to lie under a control of the screen in the view as it is, set there by what holds it or
/// come to rest by itself while nobody moved the view, the view moves aside from it, as from what a holder keeps.
void LookAgainWhereUnderAControl(IGameCamera& camera, const ObjectInit& object);

/// Keeps what a finger may pick up out from under the controls of the screen (the chest, the home button, the floor
/// arrows and whatever else the HUD shows) where a button takes the view to another storey. The view keeps its place
/// along the house as well as it can, and moves aside only as far as the nearest place where nothing lies under one,
/// and never by more than a quarter of its width. Where there is none, it goes to the nearest where the fewest do, and
/// those are let come down again as a drop over a control does: aside along what they lie on, or into the chest. What
/// finds no place clear of it there, as a thing in the hanging basket, the view then moves away from as far as it must,
/// keeping it in view.
/// Where the view rests is judged with the controls where the tray stands: shut, or open, when they stand on its shelf
/// and the upper floor arrow over the front of the floor. While it opens or shuts, it is judged as shut, and once the
/// tray stands still again, the view looks again.
class ClearView {
 public:
  /// Without a `tray`, the screen's controls always stand as they are.
  ClearView(Canvas& hud, const CameraController& camera, const FloorManager& floors, const ICullingManager& culling,
            Future<Handle<ObjectResolver>> resolver, const IStorageTray* tray = nullptr);

  /// Whether the screen's controls and the things of the house are both there to be kept apart.
  bool isReady() const;
  /// Whether the controls stand where they wait while the tray is shut: a view that rested while it was not looks
  /// again.
  bool isShut() const;
  /// Whether the controls stand on the shelf of the tray, which stands open and still.
  bool standsOpen() const;
  /// Where the view comes to rest on the storey, near `wanted`, from `least` to `most`: a quarter of the view's width
  /// from it at most, or with `mayGoFar` as far as `least` and `most` let it, where what lies under a control near
  /// `wanted` cannot come down clear of it. At a storey's end it keeps in view all that it shows there, which no other
  /// view shows, unless that leaves something under a control that may find no place clear of it.
  float PlaceOn(const Floor& floor, float wanted, float least, float most, bool mayGoFar = false) const;
  /// The same, where nothing that a finger picks up lies under a control there; none where there is no such place.
  Option<float> ClearPlaceOn(const Floor& floor, float wanted, float least, float most, bool mayGoFar = false) const;
  /// The same, where all that lies under a control there may come down clear of it again, as beside the chest or into
  /// it; none where there is no such place.
  Option<float> SettlingPlaceOn(const Floor& floor, float wanted, float least, float most, bool mayGoFar = false) const;
  /// Lets what a finger picks up on the storey and lies under a control of the screen in the view as it is come down
  /// again, clear of it, as a drop there does. Nothing else moves. Only with the tray still, shut or open. False where
  /// something under one may not come down again, as what a holder keeps.
  bool SettleUnder(const Floor& floor) const;
  /// What a finger picks up on the storey and lies near a control of the screen in the view as it is, within the
  /// furthest that a wobble of the furniture under it or a turn of its own takes it for a moment, with where it lies
  /// now: a fingertip round it, and where it comes down if it falls.
  std::vector<std::pair<Handle<ObjectInit>, Rect>> NearControls(const Floor& floor) const;
  /// Where each control lies over the world in the view as it is, worked out once in a frame; or with the view moved
  /// by `shift`, as where it comes to rest.
  const std::vector<Rect>& ControlsInView(Vector2 shift = {0, 0}) const;
  /// Whether a control in the view as it is lies over what a finger picks the thing up by or any of its drawing, where
  /// it comes to rest.
  bool IsUnderAControl(const ObjectInit& object) const;
  /// The middle of what a finger picks the thing up by, on it also where that goes round a hollow, as the earphones'
  /// arch; or the middle of its drawing.
  static Vector2 GripOf(const ObjectInit& object);
  /// A fingertip round the drawing of something, where a touch still means it.
  static Rect WithFingertip(const Rect& drawn);
  /// A fingertip round the middle of what a finger picks the thing up by, and all of its own drawing, moved by `shift`
  /// from where it stands now: a button over either takes a touch meant for it, or hides a part of it.
  static Rect TouchedOrDrawn(const ObjectInit& object, Vector2 shift);
  /// The same where it comes down if it falls, moved by all it has still to fall, or where it stops if it moves by
  /// itself to a place it is bound for.
  static Rect WhereItRests(const ObjectInit& object);

 private:
  /// Where `PlaceOn` finds, and what lies under a control there weighs; none where nothing is there to judge.
  Option<WeighedX> WeighedPlaceOn(const Floor& floor, float wanted, float least, float most, bool mayGoFar) const;
  /// Of every control, over the world as it is seen now, moved by `shift`.
  std::vector<Rect> Controls(Vector2 shift) const;
  /// Of every control, from the camera's place, and what lies under each weighs where no place is clear.
  struct Standing {
    std::vector<Rect> controls;
    std::vector<float> weights;
  };
  /// As the controls stand with the tray still: open, as they stand now while it stands open; else shut, as they stand
  /// now while it is shut, else as they stood when it was last.
  const Standing& StandingControls() const;
  /// What a finger picks up on the storey, each with a fingertip round it, and where it comes down if it falls.
  std::vector<std::pair<ObjectInit*, Rect>> Things(const Floor& floor) const;

  /// The graphics of the HUD, found again only after some UI has come, gone or moved among its siblings.
  const std::vector<Handle<Graphic>>& Graphics() const;

  Handle<Canvas> _hud;
  mutable std::vector<Handle<Graphic>> _graphics;
  mutable std::uint64_t _graphicsVersion = 0;
  mutable std::vector<Rect> _inView;
  mutable Option<std::pair<std::int64_t, Vector3>> _inViewAt;  ///< The frame and the view's place.
  mutable Standing _shut;
  mutable Standing _open;
  const CameraController& _camera;
  const FloorManager& _floors;
  const ICullingManager& _culling;
  Future<Handle<ObjectResolver>> _resolver;
  const IStorageTray* _tray;
};

}  // namespace Vozira
