// How a script names entities and places.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/entity.h"
#include "play/vocabulary.h"

namespace Vozira::Play {

inline constexpr std::string_view kTargetHelp = R"(A target T is one of:
  Cup, "Red cup"                  the entity of that name; one in view is preferred, then an active one
  cup                             a spawned thing goes by its template's file name
  Kitchen/Cup                     a Cup anywhere below a Kitchen
  Cup[2]                          the second Cup, by age
  Table@0,1.5                     that far from the entity, in world units
  cup@seen                        the point of it that the fewest other things cover, as a child touches what she sees
  Contact@link                    the middle of the first link that its text shows
  640,360 or 50%,50%              a point of the screen, from the top left as in a screenshot
)";

/// No entity answers to a name.
struct UnknownTarget : ScriptError {
  explicit UnknownTarget(const std::string& name) : ScriptError("Nothing is called `" + name + "`.") {}
};

/// Of all scenes, active or not, each before its children.
std::vector<Entity*> AllEntities();
/// Every entity that answers to `name`, active or not, oldest first.
std::vector<Entity*> FindEntities(std::string_view name);
/// Throws ScriptError unless `name` picks exactly one.
Entity& FindEntity(std::string_view name);
Entity& NextEntity(Words& words);
/// Whether any entity of the next name passes `test`. Throws UnknownTarget, so that a slip cannot pass.
Finding AnyOfName(Words& words, std::string_view adjective, bool (*test)(Entity&));
/// A short text for which FindEntity gives `entity`.
std::string TargetName(const Entity& entity);
/// A text for which FindEntity gives `entity` whatever is active or in view at the time, so that it names the same
/// thing all through a run.
std::string SteadyTargetName(const Entity& entity);

/// The middle of what can be touched of it, or else of what is drawn of it, in the world. A thing that only a part of
/// it picks up is touched there.
Vector3 WorldPointOf(Entity& entity);
/// Where `look` turns the camera: the middle of all that a room or a corner draws, which is no thing itself, and
/// otherwise WorldPointOf.
Vector3 ViewPointOf(Entity& entity);
/// In pixels from the bottom left. None if no camera shows it.
Option<Vector2> ScreenPointOf(Entity& entity, Vector2 offset = {0, 0});
/// Within the screen, in pixels from the bottom left.
bool IsOnScreen(Vector2 point);
/// Active, with its middle on the screen. It may be covered.
bool IsInView(Entity& entity);
/// The share of what a touch picks it up by that no other collider lies over, as far as the draw order goes: what a
/// child sees of it. Surfaces, which draw nothing of their own, are not counted. It is judged at the points at which
/// the game judges what shows of a thing where it comes to rest (`SightPointsOf`), so that both tell alike.
/// What `hider` draws over it does not count, as when a holder hides what it holds on purpose.
float SeenShareOf(Entity& entity, const Entity* hider = nullptr);
/// The same, where none of `hiders` counts, as two photos shown large over it, each of which alone would hide it all.
float SeenShareOf(Entity& entity, std::span<const Entity* const> hiders);
/// The paths of what lies over it where SeenShareOf looks, front first at each point: what hides it.
std::vector<std::string> HidersOf(Entity& entity, const Entity* hider = nullptr);
/// Active, with the point that `look` turns to on the screen.
bool IsLookedAt(Entity& entity);
/// Brings it into view as `look` does, and lets a frame pass: whether it is looked at then. It may lie where no camera
/// goes, such as inside a closed wardrobe.
bool LookAt(Player& player, Entity& entity);

/// Where a finger goes for `target`. Throws ScriptError for an entity that is unknown, inactive or out of view.
Vector2 Aim(std::string_view target);
/// A screen point as a script writes it.
std::string PointText(Vector2 point);

}  // namespace Vozira::Play
