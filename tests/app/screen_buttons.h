// The buttons of the screen, as opposed to those that stand in the world, and what of the house lies under them.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/system/platform.h"
#include "engine/system/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "game/interaction/carrying.h"
#include "game/objects/capabilities/draggable.h"
#include "whole_house.h"

namespace Vozira::ScreenButtons {

/// A fingertip round the middle of a thing.
constexpr float kFingertip = 0.3f;

/// Whether a finger can touch there. Beyond the screen's edges wait the buttons that slide away, such as those of the
/// title, and they lie over nothing.
inline bool IsOnScreen(Vector2 point) {
  const Vector2 size(Platform::Current().screen().size());
  return point.x >= 0 && point.y >= 0 && point.x < size.x && point.y < size.y;
}

/// A button of the screen, not one that stands in the world, at a point of the world.
inline const Graphic* At(Entity& near, Vector2 point) {
  const Option<Vector2> screen =
      Play::ScreenPointOf(near, point - Vector2(Play::WorldPointOf(near))).Filter(IsOnScreen);
  const Graphic* front = screen ? Use<UiSystem>().Raycast(*screen) : nullptr;
  const Canvas* canvas = front ? front->entity().GetComponentInParent<Canvas>() : nullptr;
  return canvas && canvas->mode() != CanvasMode::World ? front : nullptr;
}

/// The button of the screen that lies over a point of the world, or a fingertip round it. Null when there is none.
inline const Graphic* AroundPoint(Entity& near, Vector2 point) {
  for (const Vector2& off : {Vector2(0, 0), Vector2(kFingertip, 0), Vector2(-kFingertip, 0), Vector2(0, kFingertip),
                             Vector2(0, -kFingertip)}) {
    if (const Graphic* button = At(near, point + off)) return button;
  }
  return nullptr;
}

/// The button of the screen that lies over any part of what the thing draws itself, tried on a grid of points across
/// its drawing. Null when there is none.
inline const Graphic* OverDrawing(Entity& thing) {
  constexpr int kSteps = 6;
  const Renderer* drawing = thing.GetComponent<Renderer>();
  if (!drawing || !drawing->enabled() || !thing.activeInHierarchy()) return nullptr;
  const Bounds bounds = drawing->bounds();
  for (int across = 0; across <= kSteps; ++across) {
    for (int up = 0; up <= kSteps; ++up) {
      const Vector2 share(static_cast<float>(across) / kSteps, static_cast<float>(up) / kSteps);
      if (const Graphic* button = At(thing, Vector2(bounds.min()) + Vector2(bounds.size) * share)) return button;
    }
  }
  return nullptr;
}

/// The button of the screen that lies over the middle of a thing, or a fingertip round it: a finger meant for the
/// thing would press it instead. Null when there is none.
inline const Graphic* OverThing(Entity& thing) { return AroundPoint(thing, Vector2(Play::WorldPointOf(thing))); }

/// The same, or one over a part of its drawing, which the child does not see whole. Null when there is none.
inline const Graphic* OverThingOrDrawing(Entity& thing) {
  if (const Graphic* button = OverThing(thing)) return button;
  return OverDrawing(thing);
}

/// As a finger would let go of it there, wherever the view is.
inline void LetGoHere(ObjectInit& object, Vector2 at) {
  object.TrySurfaceUnsnap();
  if (Carrying::CarrierOf(object)) object.LeaveCarrier(true);
  const Vector2 foot = object.sortingData().bottomOffset;
  object.transform().SetPosition({at - foot, object.position().z});
  // Taken and let go, as a finger does, which sends the robot after the view again.
  if (auto* draggable = Carrying::OwnDraggable(object)) {
    draggable->TryToPickUp({.origin = Vector3(at, 0), .direction = {0, 0, 1}}, true);
    draggable->EndInteraction();
    draggable->Fall(false);
  }
}

/// As a finger would let go of it there, from a little above, with the view on that place (brought there in
/// `lookSeconds`) on the current storey. Over a button of the screen, a finger would put it into the tray instead, so
/// there it lets go of it higher up, clear of the buttons, and it comes down on the same place.
inline void LetGoAt(Play::Player& player, ObjectInit& object, Vector2 at, float lookSeconds) {
  FloorManager& floors = WholeHouse::Floors();
  Floor& floor = floors.floor(floors.currentFloor());
  CameraController& camera = WholeHouse::Camera();
  Spawn(camera.lifetime(), camera.SwitchFloor(floor, true, FloorPosition(at.x)));
  player.Do(fmt::format("wait {}", lookSeconds));
  const float top = camera.MainCamera().viewRect().yMax();
  while (AroundPoint(floor.entity(), at) && at.y < top) at.y += kFingertip;
  LetGoHere(object, at);
}

}  // namespace Vozira::ScreenButtons
