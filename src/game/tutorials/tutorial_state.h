#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/actions/triggered_actions.h"
#include "game/tutorials/overlay_arrows.h"
#include "game/tutorials/overlay_cutouts.h"
#include "game/tutorials/tutorial_conditions.h"
#include "toolkit/toggles/state_toggle.h"

namespace Vozira {

/// Holes of one overlay over points: capsules between the first points and the second, or circles on the first.
struct OverlayCutoutsData {
  void Describe(Fields& fields);
  bool requiresToBeInGame() const;
  /// Adds the holes until `tracker` ends.
  void SetupOverlay(const LocationState& location, const ITracker& tracker, const LocationsStorage& storage) const;

  Handle<OverlayCutouts> _cutouts;
  float _size = 100;  ///< Canvas units.
  std::shared_ptr<PointLocation> _firstPoint;
  std::shared_ptr<PointLocation> _maybeSecondPoint;  ///< None: circles.
};

/// Arrows of one overlay from the first points to the second.
struct OverlayArrowData {
  void Describe(Fields& fields);
  bool requiresToBeInGame() const;
  /// Adds the arrows until `tracker` ends.
  void SetupArrow(const LocationState& location, const ITracker& tracker, const LocationsStorage& storage) const;

  Handle<OverlayArrows> _arrows;
  std::shared_ptr<PointLocation> _firstPoint;
  std::shared_ptr<PointLocation> _secondPoint;
};

/// One entry of a whitelist: the objects of a slot, or those of a filter.
struct DraggableItem {
  void Describe(Fields& fields);
  bool Check(ObjectInit& object, const LocationsStorage& storage) const;

  Option<ObjectIdentifier> _objectIdentifier;
  Option<ItemFilter> _itemFilter;
};

/// UI elements kept on points, such as a hand that shows what to do. Each point moves its elements in turn.
struct MimicPositionsConfig {
  struct Entry {
    void Describe(Fields& fields);

    std::shared_ptr<PointLocation> point;
    std::vector<Handle<RectTransform>> rects;
  };

  void Describe(Fields& fields);
  /// Moves the elements every frame until `tracker` ends. `game` is null outside a game scene.
  void Setup(const ITracker& tracker, SharedStorage storage, GameLocation game) const;
  void Place(const LocationsStorage& storage, const InGameInits* game) const;

  std::vector<Entry> _mimicPositions;
  Handle<Canvas> _canvas;
  Handle<Camera> _camera;
};

/// One step of a tutorial: when it applies, what it shows, and what the child may do meanwhile.
class TutorialState {
 public:
  void Describe(Fields& fields);

  /// Whether every condition holds; what they find lands in `storage`, also when one fails.
  bool ConditionsAreMet(const TutorialCheck& check, LocationsStorage& storage) const;
  /// Its actions and its camera move run only if it names the game scene.
  bool willRunInGame() const;
  bool waitsForButton() const;
  std::vector<Handle<Canvas>> raycasters() const;

  std::string _title;
  std::vector<std::shared_ptr<ITutorialCondition>> _conditions;
  StateToggleBool _statesWhenActive;
  bool _exitStateIfConditionsNotMet = true;
  std::vector<OverlayCutoutsData> _overlayCutouts;
  std::vector<OverlayArrowData> _overlayArrows;
  bool _finishThisTutorial = false;
  Option<MimicPositionsConfig> _mimicPositions;
  bool _disableCameraScroll = false;
  bool _disableFloorChange = false;
  bool _disableCharacterSelectionTab = false;
  bool _scrollToMiddleOfObjects = false;
  TriggeredActions _onStart;
  TriggeredActions _onEnd;
  Option<std::vector<DraggableItem>> _draggableWhitelist;     ///< Present: only these may be dragged.
  Option<std::vector<DraggableItem>> _interactableWhitelist;  ///< Present: only these may be touched.
};

}  // namespace Vozira
