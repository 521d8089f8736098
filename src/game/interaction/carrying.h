// What surfaces and holders have in common.
#pragma once

#include <functional>
#include <vector>

#include "game/objects/object_init.h"

namespace Vozira {
class IDraggable;
struct KeptInSight;
struct SortingEventHandler;
}  // namespace Vozira

namespace Vozira::Carrying {

/// The object whose holder, hand or surface it is on; null on none.
ObjectInit* CarrierOf(const ObjectInit& object);

/// Whether a doll has it: on her, in her hand, or on what she carries.
bool IsWithADoll(const ObjectInit& object);

/// Whether `object` is `base`, or rests on it through any number of others.
bool IsOrRestsOn(const ObjectInit& object, const ObjectInit& base);

/// Whether a save may put `object` on `carrier`. False, with an error in the log, when that would give the object a
/// second carrier or close a circle.
bool MayRestoreOnto(const ObjectInit& object, const ObjectInit& carrier);

/// The ids of what the group carries directly, in order.
std::vector<SavedId> SavedIdsOf(const IObjectGroup& group);

/// Lets an object that can freeze look again at what it lies in.
void ReportHierarchyChange(const ObjectInit& object);

/// Takes the colliders of the object, and of all on it, out of contacts and drops, or puts them back.
void SetContactless(const ObjectInit& object, bool isContactless);
/// Whether it was made contactless, and so meets nothing that it is dropped on or that is dropped on it.
bool IsContactless(const ObjectInit& object);

/// Blocks the taps, contacts and drags of the object, and of all on it, under that id; or takes the id away.
void SetTouchable(ObjectInit& object, std::string_view blockerId, bool isTouchable);

/// Makes it a root of its scene. It stays where it is, and loses its carrier's scale and turn.
void Detach(const ObjectInit& object);

/// Whether a finger holds it.
bool IsHeld(const ObjectInit& object);

/// What drags the object itself, or null. Another part of it may answer first: the tool that a machine brought out.
IDraggable* OwnDraggable(const ObjectInit& object);

/// Lets it land on whatever is below it, by what drags the object itself where it has one: its tool's fall would only
/// send the tool home. What cannot be dragged stays where it is.
void LetFall(const ObjectInit& object, bool isImmediately);

/// Lets it land as LetFall does, where it leaves `place` in sight as well: what a holder pushes out, clear of the
/// newcomer, or what a doll takes off, clear of her.
void LetFallClearOf(const ObjectInit& object, const KeptInSight& place, SortingEventHandler& handler,
                    bool isImmediately = false);

/// What a holder lets fall by itself, as a cloud on the wall that drops its toy at a tap: `takeOut` takes it out of the
/// holder, and it lands as what a holder pushes out does, leaving in sight where it lay and where the holder takes
/// things in, and never in the tray, which only a finger puts things into.
void LetFallOutOf(const ObjectInit& object, const std::function<void()>& takeOut, bool isImmediately);

/// Lets it land unless a holder, hand or surface has it: for what was taken off one thing and offered to another.
void LetFallUnlessCarried(const ObjectInit& object, bool isImmediately);

}  // namespace Vozira::Carrying
