#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/interaction/landing_search.h"
#include "game/interaction/sorting_event_handler.h"
#include "reactive/rx_val.h"

namespace Vozira {

class ICullingManager;
class IFloorManager;
class IGameCamera;
class ObjectResolver;

/// Keeps the draw order of a game scene, and finds dropped objects their place. It sorts the current storey as it is
/// constructed; all later work comes through the events and streams that it is given, but for the sort of a save.
class SortingManager {
 public:
  /// The objects and the floors have been post-loaded.
  SortingManager(IFloorManager& floorManager, ObjectResolver& objectResolver, IGameCamera& cameraController,
                 ICullingManager& culling, SortingEventHandler& sortingEventHandler,
                 IRxVal<SharedSet<Handle<ObjectInit>>> pickedUpObjectsRx, const IRxObservable2<Unit>& onLateUpdate,
                 const bool& disableSortingWhenDropped, bool isASavedHouse = false);
  SortingManager(const SortingManager&) = delete;
  SortingManager& operator=(const SortingManager&) = delete;
  ~SortingManager();

  /// Sorts the current storey at once, and what is out of view if a request asked for it. A save comes within a frame,
  /// before a request is served, and what the save itself puts down must be saved at the depth that it is drawn at
  /// after a load.
  void SortNow() { SortGroups(_isSortOutOfViewAsked); }

 private:
  /// A storey's first sort, at its first visit, and then what waits to come down on it.
  void InitialSort(int floor);
  void SettleLooseObjects(int floor);
  /// What a save put back loose and the storey's first sort set down where it hides another whole, or is hidden whole,
  /// comes down again as a drop does.
  void BringIntoSightWhatWasRestoredLoose();
  /// Ends at once the falls and slides of what was let go on the storey that the view leaves.
  void EndFallsOn(int storey);
  /// What was let fall on the storey while it was not drawn comes down now, as a drop does.
  void LetFallWhatWaits(int floor);
  /// Where it is now: a doll's foot, as she lies in a bed, may reach below her storey.
  int StoreyOf(const ObjectInit& object) const;
  /// The storey whose ground lies highest at or under the height: what is thrown up to near the ceiling of its storey
  /// is still on it, though the view of the storey above is nearer.
  int StoreyOver(float y) const;
  void Settle(ObjectInit& object);
  /// Sorts the current storey, and the other storeys that have been seen while they are live or if the sort reaches
  /// what is out of view. The first sort of a storey, and one that reaches what is out of view, sort what is inactive
  /// too.
  void SortGroups(bool isInitial);
  /// Each storey is sorted by itself, from its own top groups, so that what lies on one moves no depth of another.
  void SortStorey(int floor, bool isInitial);
  /// Whether it is switched on, as the storey left behind is while the view moves from it.
  bool IsLive(int floor) const;
  void PickUp(const PickUpData& data);
  /// Lands it with nothing culled near it, so that what it comes down in front of counts also when out of view.
  void Drop(const EndInteractionData& data);
  /// Does the work with nothing culled round where it stands, and anywhere in its room when that is out of view, or in
  /// the view where that comes to rest while it moves: all that it may hide, or be hidden by, where it comes to rest.
  void WithAllDrawnAround(ObjectInit& object, const SortingData& sortingData, const std::function<void()>& work);
  /// Does the work with nothing culled round `foot`, and all over `span` of the storey where it is given: wherever a
  /// place may be chosen for what comes down there.
  void WithAllDrawnOver(Vector2 foot, const SortingData& sortingData, const Option<Vector2>& span,
                        const std::function<void()>& work);
  /// What stays where a finger lets go of it, drawn at a depth of its own in front of what lies behind it, as a slider
  /// on its rail: what it has come over there, and hides too much of, comes down again where it shows.
  void UncoverBehind(ObjectInit& object);
  /// Runs `judge` with the object, and all that it carries, at the size and the turn that it is on its way to, and then
  /// back at the size and the turn that it has now.
  static void AtRest(ObjectInit& object, const std::function<void()>& judge);
  void Land(const EndInteractionData& data);
  void LandOnSurface(ISurface& surface, Landing landing, const EndInteractionData& data, const LandingSearch& search);
  /// Moves the landing of a dropped object out from behind what would hide it, and, if `moves`, the object's sorting
  /// position with it. Whether it is seen there.
  /// With `mayLeaveTheView`, a place out of view is one too, and only a place where it shows and hides nothing will do.
  /// Where it is not seen, and where it shows best it would hide another whole or be hidden whole, `inPart` is given
  /// the best of the places judged where it and all that it hides show at least in part, if any.
  bool BringIntoSight(const ISurface& surface, Landing& landing, const EndInteractionData& data, bool moves = true,
                      bool mayLeaveTheView = false, Option<Landing>* inPart = nullptr);
  struct PlaceBounds;
  class PlacesInSight;
  bool BringIntoSightWithin(const ISurface& surface, Landing& landing, const EndInteractionData& data,
                            const PlaceBounds& bounds, bool moves, bool mayLeaveTheView, Option<Landing>* inPart);
  /// Does the work with nothing culled wherever the places within `bounds` may lie, beyond what was switched on round
  /// where it came down: anywhere in its room, where they need not keep to the view.
  void WithAllDrawnWherePlacesLie(const Landing& fallen, const EndInteractionData& data, const PlaceBounds& bounds,
                                  const std::function<void()>& work);
  /// Where what came down at `fallen` may be moved to as it is brought into sight.
  PlaceBounds BoundsOfPlaces(const Landing& fallen, const EndInteractionData& data, bool mayLeaveTheView) const;
  /// Where it is seen at no place weighed: the nearest place to where it fell, within a few tries and the bounds, where
  /// it stands over nothing else and nothing that can be carried stands over it, judging all else whole.
  Option<Landing> NearestOverNothing(const ISurface& surface, const Landing& fallen, const EndInteractionData& data,
                                     std::pair<float, float> reach, const PlaceBounds& bounds) const;
  /// Hidden whole, or hiding another whole, wherever it may lie in view on its surface and below: the nearest place on
  /// the surface out of view where it shows and hides nothing, in sight once the view comes there, or, where the
  /// surface has none, on the nearest surface below that has one.
  bool LeaveTheView(const ISurface& surface, Landing& landing, const EndInteractionData& data,
                    const LandingSearch& search);
  /// Where the places tried round it give none where it shows and hides nothing: the nearest such place along its
  /// surface at its own height, within its room, to which `landing` then moves. Whether there is one.
  bool NearestClearAlong(const ISurface& surface, Landing& landing, const EndInteractionData& data);
  /// Where it is hidden wherever it may lie on its surface: whether a surface below has a place in sight, to which it
  /// then goes, or else the nearest one below with a place where it may stay.
  bool FallOnPast(const ISurface& surface, Landing& landing, const EndInteractionData& data,
                  const LandingSearch& search);
  /// Each surface below the landing, the nearest first, with the place on it under the one before, kept inside its
  /// outline, until `visit` answers true: what a thing comes down onto past the front of its surface.
  void VisitBelow(const ISurface& surface, const Landing& landing, const EndInteractionData& data,
                  const LandingSearch& search, const std::function<bool(ISurface&, Landing&)>& visit) const;
  static void MoveOnto(ObjectInit& object, ISurface& onto, const Landing& there);
  /// Moves it along its surface from under the controls of the screen, where it can stay on the surface and in view:
  /// to the nearest place there where it shows and hides nothing, or else where it is seen and leaves what it hides in
  /// sight, further along where it would be hidden or hide another just beside them. Whether it is clear of them: not
  /// where no place beside them is one of those and the chest lies under it, nor where it shows better or hides less
  /// where it came down than wherever it may be moved, unless the view cannot move aside from it there, as at a
  /// storey's end, or it lies under the chest where no finger let it go: then as far along as the view reaches.
  bool KeepClearOfControls(Landing& landing, const EndInteractionData& data) const;
  /// Whether the view may come to rest somewhere within the borders of the storey, with all of what lands there in
  /// view, where no control of the screen lies over it.
  bool ViewMovesOff(const Landing& landing, const EndInteractionData& data) const;
  /// Whether it may land in the tray: only what a finger lets go of, not what settles at a first visit, nor what a
  /// holder pushes out or makes come down again clear of what it holds, which no finger put there, nor a doll who comes
  /// to rest by herself.
  bool MayStore(const EndInteractionData& data) const;
  /// The tray's drop area, such as the shut chest's, that what lands there comes over, with a fingertip round it, or
  /// null.
  CharacterSelectionSurfaceCollider* ChestUnder(const Landing& landing, const EndInteractionData& data) const;
  /// The tray's drop area under a control of the screen in the view as it is, as the shut chest's under its button,
  /// or null.
  CharacterSelectionSurfaceCollider* ChestInView() const;
  /// Where what may go into the tray goes in now: the chest under its button in the view, else the tray's drop area
  /// that is switched on, wherever it lies; null in a house without a tray.
  CharacterSelectionSurfaceCollider* KeepingPlace() const;
  /// Where what lands there is drawn, with a fingertip round it and round what a finger picks it up by.
  Rect BoxAt(const Landing& landing, const EndInteractionData& data) const;
  /// How far the view has still to go to where it shows what comes down at the place: on its way to another storey, or
  /// to a place asked for, to where it comes to rest, for what comes down on the storey that it goes to, which is
  /// judged as the child will see it there.
  Vector2 WayToRestOver(Vector2 at) const;
  /// The view, so moved.
  Rect ViewOver(Vector2 at) const;
  /// Where the middle of what a finger picks the landing thing up by lies from where it stands; none for what no finger
  /// picks up.
  Option<Vector2> GripFrom(const EndInteractionData& data) const;
  /// Where what lands there may be moved aside to, for its foot: what moved by itself keeps to where it may go, and
  /// anything else to the walls of the room that it comes down in.
  Option<Vector2> RoomFor(const Landing& landing, const EndInteractionData& data) const;
  /// Whether what lies on a surface already shows where it is and hides nothing there, so that it may stay.
  bool StaysInSight(const EndInteractionData& data) const;
  /// Where a control of the screen lies over it there: the nearest landings to either side, along its surface and
  /// within `within` and the view, where none does and the solid part of the outline has room for it, and `further`
  /// more on each side, each half its width further from the control than the last. None where no control lies over
  /// it.
  Option<std::vector<Landing>> AsideFromControls(const Landing& landing, const EndInteractionData& data,
                                                 const Option<Vector2>& within, int further = 0) const;
  void LayerDraggedObjects();
  /// Keeps what a finger has lifted in front of everything, at the depth that it has now, until a sort places it again.
  /// `draggable` is what the finger holds it by, which says when the finger lets go: a machine's tool, for one.
  void Lift(ObjectInit& object, IDraggable* draggable = nullptr);
  /// What no finger holds any more and no sort has placed since it was lifted is sorted by one that reaches
  /// everything, unless `hasReachedAll` says that this one did: nothing at rest keeps the depth of a drag.
  void ReachWhatWasLetGo(bool hasReachedAll);
  float NearPlaneZ() const;

  IFloorManager& _floorManager;
  ObjectResolver& _objectResolver;
  IGameCamera& _cameraController;
  ICullingManager& _culling;
  SortingEventHandler& _sortingEventHandler;
  IRxVal<SharedSet<Handle<ObjectInit>>> _pickedUpObjectsRx;
  const bool& _disableSortingWhenDropped;
  /// What a save puts back loose may have hung in the air as it was saved, where it waited for its storey.
  const bool _isASavedHouse;
  /// The many drops of a first visit share one sort, and land only on the storey's own surfaces: not in the cabin,
  /// which may stand at another storey, and not in the tray, which rides with the view.
  bool _isSettling = false;
  /// What was let go lately, and may still fall, which the handler lets holders see too.
  std::vector<Handle<ObjectInit>>& _lettingFall;
  /// What waits to fall until its storey is entered, which the handler keeps for a save.
  std::vector<Handle<ObjectInit>>& _waitingToFall;
  /// What a save put back loose on the storey being settled.
  std::vector<Handle<ObjectInit>> _restoredLoose;
  bool _isSortAsked = false;           ///< A request has come since the last sort.
  bool _isSortOutOfViewAsked = false;  ///< A request has come since the last sort that reached what is not drawn.
  std::vector<ObjectInit*> _dragged;   ///< Scratch, so that a drag allocates nothing here.
  struct Lifted {
    Handle<ObjectInit> object;
    Handle<IDraggable> draggable;  ///< What the finger took it by.
    float z = 0;                   ///< The depth that the drag gave it last.
  };
  /// What a finger lifted in front of everything, until a sort has placed it again.
  std::vector<Lifted> _lifted;
  /// Whether a finger still holds it: what the finger took it by says so, or else the list of what is dragged.
  bool IsHeld(const Lifted& lifted) const;
  /// A finger has let go of it, and no sort has placed it since.
  bool IsJustLetGo(const ObjectInit& object) const;
  /// What a landing thing's places all share, where it stands in a frame: found once for all the places that its
  /// landing tries.
  struct Drawn {
    const ObjectInit* object = nullptr;
    Vector3 at;
    const ISurface* on = nullptr;  ///< Where it lies: on another surface, it may stand otherwise.
    std::int64_t frame = -1;
    Option<Rect> box;                       ///< All that it draws, and a fingertip round what a finger picks it up by.
    Option<Vector2> grip;                   ///< The middle of what a finger picks it up by, from where it stands.
    Option<std::pair<float, float>> reach;  ///< `ReachAroundFoot`.
  };
  /// The shared facts of the landing thing as it stands now, afresh for another thing, place, surface or frame.
  Drawn& DrawnNow(const ObjectInit& object) const;
  mutable Drawn _drawn;
  DisposableTracker _tracker;
};

}  // namespace Vozira
