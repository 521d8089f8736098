#pragma once

#include <vector>

#include "game/interaction/landing_search.h"
#include "game/interaction/sorting_event_handler.h"
#include "reactive/rx_val.h"

namespace Vozira {

class IFloorManager;
class IGameCamera;
class ObjectResolver;

/// Keeps the draw order of a game scene, and finds dropped objects their place. It sorts the current storey as it is
/// constructed; all later work comes through the events and streams that it is given, but for the sort of a save.
class SortingManager {
 public:
  /// The objects and the floors have been post-loaded.
  SortingManager(IFloorManager& floorManager, ObjectResolver& objectResolver, IGameCamera& cameraController,
                 const SortingEventHandler& sortingEventHandler,
                 IRxVal<SharedSet<Handle<ObjectInit>>> pickedUpObjectsRx, const IRxObservable2<Unit>& onLateUpdate,
                 const bool& disableSortingWhenDropped);
  SortingManager(const SortingManager&) = delete;
  SortingManager& operator=(const SortingManager&) = delete;
  ~SortingManager();

  /// Sorts the current storey at once, and what is out of view if a request asked for it. A save comes within a frame,
  /// before a request is served, and what the save itself puts down must be saved at the depth that it is drawn at
  /// after a load.
  void SortNow() { SortGroups(_isSortOutOfViewAsked); }

 private:
  void InitialSort(int floor);
  void SettleLooseObjects(int floor);
  void Settle(ObjectInit& object);
  /// Sorts the storey. The first sort of a storey, and one that reaches what is out of view, sort what is inactive too.
  void SortGroups(bool isInitial);
  void PickUp(ObjectInit& object);
  void Drop(const EndInteractionData& data);
  /// Whether it sorted the storey with the object where it lies.
  bool LandOnSurface(ISurface& surface, Landing landing, const EndInteractionData& data);
  /// Moves the landing of a dropped object out from behind what would hide it, and sorts the storey.
  void BringIntoSight(ISurface& surface, Landing& landing, const EndInteractionData& data);
  void LayerDraggedObjects();
  float NearPlaneZ() const;

  IFloorManager& _floorManager;
  ObjectResolver& _objectResolver;
  IGameCamera& _cameraController;
  const SortingEventHandler& _sortingEventHandler;
  IRxVal<SharedSet<Handle<ObjectInit>>> _pickedUpObjectsRx;
  const bool& _disableSortingWhenDropped;
  bool _isSettling = false;            ///< The many drops of a first visit share one sort.
  bool _isSortAsked = false;           ///< A request has come since the last sort.
  bool _isSortOutOfViewAsked = false;  ///< A request has come since the last sort that reached what is not drawn.
  std::vector<ObjectInit*> _dragged;   ///< Scratch, so that a drag allocates nothing here.
  DisposableTracker _tracker;
};

}  // namespace Vozira
