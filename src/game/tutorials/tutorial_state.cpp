/*
 * Turns the data of one tutorial step into things on screen, and answers the questions that decide
 * whether the step applies. Conditions fill a LocationsStorage first; cutouts, arrows, whitelist
 * entries and followed positions then take that same storage to find their objects. Whatever a
 * setup method starts or adds is handed to the tracker it is given, so the end of that tracker
 * undoes it. Cutouts and arrows whose points need the game scene are refused with a logged error
 * outside it.
 */
#include "game/tutorials/tutorial_state.h"

#include <algorithm>

#include "core/log.h"
#include "engine/content/fields.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/objects/object_init.h"
#include "game/objects/object_resolver.h"
#include "game/world/culling.h"
#include "game/world/game_camera.h"
#include "toolkit/async/async.h"

namespace Vozira {
namespace {

// A location that is not set gives an empty list, so callers need no null check of their own.
std::vector<Point> ResolvePoints(const PointLocation* location, const InGameInits* game,
                                 const LocationsStorage& storage) {
  std::vector<Point> points;
  if (location) location->Resolve(game, storage, points);
  return points;
}

// A point that is not set asks for nothing, which lets the optional second point be left out.
bool RequiresGame(const std::shared_ptr<PointLocation>& point) { return point && point->requiresToBeInGame(); }

}  // namespace

void OverlayCutoutsData::Describe(Fields& fields) {
  fields.Add("_cutouts", _cutouts).Required();
  fields.Add("_size", _size).Positive();
  fields.Add("_firstPoint", _firstPoint).Required();
  fields.Add("_maybeSecondPoint", _maybeSecondPoint);
}

bool OverlayCutoutsData::requiresToBeInGame() const {
  return RequiresGame(_firstPoint) || RequiresGame(_maybeSecondPoint);
}

void OverlayCutoutsData::SetupOverlay(const LocationState& location, const ITracker& tracker,
                                      const LocationsStorage& storage) const {
  const InGameInits* game = InGame(location);
  // Checked before anything is added, so a refused entry leaves nothing to undo. Past this line
  // game may still be null, but only when neither point needs it.
  if (requiresToBeInGame() && !game) return Log::Error("Trying to setup overlay cutouts when not in game");
  const std::vector<Point> first = ResolvePoints(_firstPoint.get(), game, storage);
  const auto add = [&](const Point& p1, const Point& p2) {
    _cutouts->AddOverlay(p1, p2, _size);
    // The undo keeps the same two points that went into AddOverlay, because RemoveOverlay finds
    // the shape by them. The overlay may be gone before the tracker ends, hence the check of the
    // handle.
    tracker.Track([cutouts = _cutouts, p1, p2] {
      if (cutouts) cutouts->RemoveOverlay(p1, p2);
    });
  };
  // A circle is a shape whose two ends are one point: three first points give three circles, and
  // no points give none.
  if (!_maybeSecondPoint) {
    for (const Point& point : first) add(point, point);
    return;
  }
  for (const auto& [p1, p2] : PairPoints(first, ResolvePoints(_maybeSecondPoint.get(), game, storage))) add(p1, p2);
}

void OverlayArrowData::Describe(Fields& fields) {
  fields.Add("_arrows", _arrows).Required();
  fields.Add("_firstPoint", _firstPoint).Required();
  fields.Add("_secondPoint", _secondPoint).Required();
}

bool OverlayArrowData::requiresToBeInGame() const { return RequiresGame(_firstPoint) || RequiresGame(_secondPoint); }

// Follows the same pattern as SetupOverlay, except that there is no single-point form: arrows come
// only from pairs, and each pair registers its own removal.
void OverlayArrowData::SetupArrow(const LocationState& location, const ITracker& tracker,
                                  const LocationsStorage& storage) const {
  const InGameInits* game = InGame(location);
  if (requiresToBeInGame() && !game) return Log::Error("Trying to setup overlay arrows when not in game");
  const auto pairs =
      PairPoints(ResolvePoints(_firstPoint.get(), game, storage), ResolvePoints(_secondPoint.get(), game, storage));
  for (const auto& [p1, p2] : pairs) {
    _arrows->AddArrow(p1, p2);
    tracker.Track([arrows = _arrows, p1, p2] {
      if (arrows) arrows->RemoveArrow(p1, p2);
    });
  }
}

void DraggableItem::Describe(Fields& fields) {
  fields.Add("_objectIdentifier", _objectIdentifier);
  fields.Add("_itemFilter", _itemFilter);
}

// The slot wins: when an identifier is set, the filter is not looked at, even if the slot does not
// hold the object. An entry with neither matches nothing.
bool DraggableItem::Check(ObjectInit& object, const LocationsStorage& storage) const {
  if (_objectIdentifier) return storage.Contains(*_objectIdentifier, object);
  return _itemFilter && _itemFilter->CheckOne(object);
}

void MimicPositionsConfig::Entry::Describe(Fields& fields) {
  fields.Add("point", point).Required();
  fields.Add("rects", rects);
}

void MimicPositionsConfig::Describe(Fields& fields) {
  fields.Add("_mimicPositions", _mimicPositions);
  fields.Add("_canvas", _canvas).Required();
  fields.Add("_camera", _camera);
}

// The callback keeps a plain pointer to this config, so the config must outlive the tracker. The
// storage is shared instead, and stays alive as long as the callback does. Places are worked out
// anew each frame, so the elements follow objects and camera as they move.
void MimicPositionsConfig::Setup(const ITracker& tracker, SharedStorage storage, GameLocation game) const {
  tracker.Track(ASync::EveryFrame([this, storage = std::move(storage), game = std::move(game)] {
    Place(*storage, game.get());
    return true;
  }));
}

void MimicPositionsConfig::Place(const LocationsStorage& storage, const InGameInits* game) const {
  const Camera* camera = ViewOf(*_canvas, _camera);
  for (const Entry& entry : _mimicPositions) {
    // Also keeps the remainder below from dividing by zero.
    if (entry.rects.empty()) continue;
    // Objects take the elements in turn; one that is gone still takes its turn, so the others keep theirs.
    const auto placeInTurn = [&](const std::vector<Point>& points) {
      for (std::size_t i = 0; i < points.size(); ++i) {
        // With two elements and three objects, objects 0 and 2 both get element 0, and the later
        // one decides where it ends up. With fewer objects than elements, the surplus elements are
        // left where they are.
        const Handle<RectTransform>& rect = entry.rects[i % entry.rects.size()];
        if (rect && points[i] && points[i]->isValid())
          rect->SetAnchoredPosition(points[i]->GetScreenPosition(camera, *_canvas));
      }
    };
    std::vector<Point> points;
    // Slots and filters are told apart from other points because they can stand for several
    // objects, which share out the elements. A slot that storage does not know yields no points,
    // and nothing moves.
    if (const auto* slot = dynamic_cast<const ObjectIdentifierData*>(entry.point.get())) {
      if (const LocationsStorage::Objects* objects = storage.Find(slot->identifier())) {
        for (const Handle<ObjectInit>& object : *objects) {
          // The null keeps the place of a lost object in the list; leaving it out would shift all
          // later objects to other elements.
          points.push_back(object ? std::make_shared<WorldSpacePoint>(
                                        object->transform(), object->sortingData().centerOffset + slot->offset(), 0)
                                  : nullptr);
        }
      }
      placeInTurn(points);
    } else if (const auto* filter = dynamic_cast<const ItemFilterData*>(entry.point.get())) {
      // A hand follows only what the child can see.
      if (!game) continue;
      // The search is repeated on every call, so an object's turn depends on what is found at that
      // moment. Unlike a slot, a filter adds no offset of its own to the object's centre.
      std::vector<ObjectInit*> found;
      const auto seen = [game](const ObjectInit& object) { return IsSeen(*game, object); };
      filter->itemFilter().CheckAll(game->commonArgs.resolver, seen, found);
      for (ObjectInit* object : found) {
        points.push_back(std::make_shared<WorldSpacePoint>(object->transform(), object->sortingData().centerOffset, 0));
      }
      placeInTurn(points);
    } else {
      // A fixed point carries every element of its entry.
      entry.point->Resolve(game, storage, points);
      // Only the first point counts here, however many were resolved. Without a valid one the
      // elements keep their last position.
      if (points.empty() || !points.front()->isValid()) continue;
      const Vector2 position = points.front()->GetScreenPosition(camera, *_canvas);
      for (const Handle<RectTransform>& rect : entry.rects) {
        if (rect) rect->SetAnchoredPosition(position);
      }
    }
  }
}

void TutorialState::Describe(Fields& fields) {
  fields.Add("_title", _title);
  fields.Add("_conditions", _conditions);
  fields.Add("_statesWhenActive", _statesWhenActive);
  fields.Add("_exitStateIfConditionsNotMet", _exitStateIfConditionsNotMet);
  fields.Add("_overlayCutouts", _overlayCutouts);
  fields.Add("_overlayArrows", _overlayArrows);
  fields.Add("_finishThisTutorial", _finishThisTutorial);
  fields.Add("_mimicPositions", _mimicPositions);
  fields.Add("_disableCameraScroll", _disableCameraScroll);
  fields.Add("_disableFloorChange", _disableFloorChange);
  fields.Add("_disableCharacterSelectionTab", _disableCharacterSelectionTab);
  fields.Add("_scrollToMiddleOfObjects", _scrollToMiddleOfObjects);
  fields.Add("_onStart", _onStart);
  fields.Add("_onEnd", _onEnd);
  fields.Add("_draggableWhitelist", _draggableWhitelist);
  fields.Add("_interactableWhitelist", _interactableWhitelist);
}

// Conditions run in order and stop at the first that fails, so those after it store nothing. Since
// a failed check can leave storage partly filled, pass one that may be thrown away. A step without
// conditions is always met.
bool TutorialState::ConditionsAreMet(const TutorialCheck& check, LocationsStorage& storage) const {
  if (!std::ranges::all_of(_conditions, [&](const auto& condition) { return condition->Check(check, storage); }))
    return false;
  // A second pass, made only in the game and only once all conditions hold: a single condition
  // waiting for something that cannot happen there still turns the step down.
  const InGameInits* game = InGame(check.location);
  return !game ||
         std::ranges::all_of(_conditions, [&](const auto& condition) { return condition->AwaitsWhatCanHappen(*game); });
}

// One condition that names the game is enough; a step without conditions gives false.
bool TutorialState::willRunInGame() const {
  return std::ranges::any_of(_conditions, [](const auto& condition) { return condition->NamesTheGame(); });
}

bool TutorialState::waitsForButton() const {
  return std::ranges::any_of(_conditions, [](const auto& condition) { return condition->WaitsForButton(); });
}

// One canvas per cutout entry, in their order; entries that share an overlay repeat its canvas.
std::vector<Handle<Canvas>> TutorialState::raycasters() const {
  std::vector<Handle<Canvas>> canvases;
  canvases.reserve(_overlayCutouts.size());
  for (const OverlayCutoutsData& entry : _overlayCutouts) canvases.push_back(entry._cutouts->raycaster());
  return canvases;
}

}  // namespace Vozira
