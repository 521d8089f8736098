#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/option.h"
#include "core/subject.h"
#include "game/objects/property.h"
#include "game/objects/sorting_data.h"
#include "reactive/subject2.h"

namespace Vozira {

class IDraggable;

/// Runs `run` while `slot` holds `value`, and gives it `cleared` again afterwards, also when `run` throws: how a caller
/// tells the landing, through one of the handler's fields below, what kind of landing it asks for.
template <typename T, typename Run>
void WhileSet(T& slot, T value, T cleared, Run&& run) {
  struct Clear {
    T& slot;
    T cleared;
    ~Clear() { slot = std::move(cleared); }
  } clear{slot, std::move(cleared)};
  slot = std::move(value);
  std::forward<Run>(run)();
}

/// A drag that has begun.
struct PickUpData {
  Handle<ObjectInit> init;
  Handle<IDraggable> draggable;
};

/// An object that needs a place to land.
struct EndInteractionData {
  Handle<ObjectInit> init;
  /// Takes the world position that the object's transform is to reach. Empty when the object is to stay where it is.
  std::function<void(Vector2)> fallAction;
  bool setSortingPosition = true;
  SortingData sortingData;
  /// For what moved by itself and stops: the least and the most x of the point that it lands on, between which it keeps
  /// to its room. Only the place that it falls to lies beyond where that lets it.
  Option<Vector2> within;
  /// It lies on a surface already, and stays there where it shows and hides nothing.
  bool unlessSeen = false;
  /// With `unlessSeen`: it stays too where what else lies on that surface leaves a third of it in sight and, but for
  /// that, it shows and hides nothing, as a passenger of the lift's cabin among the others.
  bool amongRiders = false;
  /// With `amongRiders`: the others on that surface do not count against it at all, as the passengers of the cabin
  /// that a load has put back where they stood among one another when the house was left.
  bool ridersAsSaved = false;
};

/// An area that a landing thing must leave in sight, such as the place in a holder that a newcomer takes while the one
/// that it pushes out comes down.
struct KeptInSight {
  Bounds area;
  float z = 0;                           ///< What is drawn in front of this depth hides it.
  const ObjectInit* newcomer = nullptr;  ///< On its way there, it hides nothing.
};

/// How everything in a game scene reaches the draw order.
struct SortingEventHandler {
  /// Asks for a sort. However many ask, there is one, in the next update.
  Subject2<> onSort;
  /// Asks that the next sort reach what is not drawn too. A sort in play passes over the load of what is inactive,
  /// such as furniture out of view or a storey that the camera has left, which only a storey's first sort reaches.
  Subject2<> onSortOutOfView;
  Subject<PickUpData> onPickUp;
  /// The object has its landing place when the push returns.
  Subject<EndInteractionData> onEndInteraction;
  /// Set only while a push of `onEndInteraction` runs for what a holder pushes out to make room.
  Option<KeptInSight> keptInSight;
  /// Set only while a push of `onEndInteraction` runs for a doll who gets up from a seat with no room for her: she
  /// lands as a drop does, but in the room, never into the tray.
  bool staysInTheRoom = false;
  /// Set only while a push of `onEndInteraction` runs for what a maker lays out (`LayOut`): the landing looks as far
  /// for a place as for what a holder pushes out, and says here whether it found one where the thing, and what it comes
  /// down in front of, stay in sight.
  bool* layingOutInSight = nullptr;
  /// What was let go lately and may still fall, as the landing keeps it: a thing let go after it, and what a holder
  /// places while it comes down, are judged against where it will rest, not where it passes now.
  std::vector<Handle<ObjectInit>> lettingFall;
  /// What was let fall on a storey that is not drawn, as what a teleport sends there: no place on it can be judged in
  /// sight then, and it waits where it is until the storey is entered. A save keeps that it waits, and a load lets it
  /// fall there as the play would have.
  std::vector<Handle<ObjectInit>> waitingToFall;
  /// What a maker has sent on its way to where it lays it out, as a crate's food that flies to its place on the table,
  /// or a photo that comes out of the camera: it comes down, and is judged, only once it gets there, against all that
  /// rests then. Until then it stands nowhere: what comes down meanwhile is judged as if it were not there, neither
  /// hiding the landing thing nor covering already what the landing thing would hide in turn.
  std::vector<Handle<ObjectInit>> onTheirWay;

  /// Asks for the sort that the object needs, now that the carrier has it: one that reaches it wherever it is, so that
  /// it is drawn at the depth that a load gives it, and not where it was made until something else is sorted.
  void AskToSortOnto(const ObjectInit& object, const ObjectInit& carrier);
  /// Whether it hangs in the air still, waiting for its storey to be entered to fall.
  bool WaitsToFall(const ObjectInit& object) const;
  /// Puts it among `onTheirWay`, or, once it has got there, takes it out again.
  void SetOnItsWay(ObjectInit& object, bool isOnItsWay);
};

}  // namespace Vozira
