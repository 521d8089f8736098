#include "play/targets.h"

#include <fmt/ranges.h>

#include <regex>
#include <span>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/runtime.h"
#include "engine/system/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/object_init.h"

namespace Vozira::Play {
namespace {

Vector2 ScreenSize() { return Platform::Current().screen().size(); }

/// "3,4". With a `whole`, either number may be a percentage of it.
Option<Vector2> ParsePair(std::string_view text, Option<Vector2> whole = {}) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return {};
  Vector2 pair;
  for (const int axis : {0, 1}) {
    std::string_view digits = axis == 0 ? text.substr(0, comma) : text.substr(comma + 1);
    const bool isShare = whole && digits.ends_with('%');
    if (isShare) digits.remove_suffix(1);
    const Option<float> number = ParseNumber(digits);
    if (!number) return {};
    pair[axis] = isShare ? *number / 100 * (*whole)[axis] : *number;
  }
  return pair;
}

/// Where `world`, a point of `entity` or near it, is on the screen, in pixels from the bottom left.
Option<Vector2> ScreenPointOfWorld(const Entity& entity, Vector3 world) {
  const Canvas* canvas = entity.GetComponentInParent<Canvas>(Inactive::Include);
  if (canvas && canvas->isOverlay()) return Vector2(world);
  const Camera* camera = canvas ? canvas->eventCamera() : Camera::Main();
  if (!camera) return {};
  return Vector2(camera->WorldToScreenPoint(world));
}

/// A thing that is spawned during play is renamed to its id, "things/cup.json%…". To a script it is still "cup".
std::string_view ScriptName(const Entity& entity) {
  const std::string_view name = entity.name();
  const std::string_view file = name.substr(0, name.find(".json%"));
  return file.size() == name.size() ? file : file.substr(file.rfind('/') + 1);
}

/// The last step of `path` is the entity's name, and the others are names of its ancestors, in order.
bool AnswersTo(const Entity& entity, std::string_view path) {
  const std::string_view name = ScriptName(entity);
  if (path == name) return true;
  if (!path.ends_with(name)) return false;
  path.remove_suffix(name.size());
  if (!path.ends_with('/')) return false;
  path.remove_suffix(1);
  for (const Entity* above = entity.parent(); above; above = above->parent()) {
    if (AnswersTo(*above, path)) return true;
  }
  return false;
}

void AppendSubtree(Entity& entity, std::vector<Entity*>& entities) {
  entities.push_back(&entity);
  for (int i = 0; i < entity.childCount(); ++i) AppendSubtree(entity.child(i), entities);
}

/// Drops the entities that fail `test`, unless all do.
void Prefer(std::vector<Entity*>& entities, bool (*test)(Entity&)) {
  const auto fails = [&](Entity* entity) { return !test(*entity); };
  if (!std::ranges::all_of(entities, fails)) std::erase_if(entities, fails);
}

std::vector<Entity*> BestMatches(std::string_view name) {
  std::vector<Entity*> matches = FindEntities(name);
  Prefer(matches, [](Entity& entity) { return entity.activeInHierarchy(); });
  Prefer(matches, IsInView);
  return matches;
}

template <class T>
T* FirstEnabled(Entity& entity) {
  for (T* component : entity.GetComponentsInChildren<T>()) {
    if (component->enabled()) return component;
  }
  return nullptr;
}

/// The part by which a thing that is dragged whole is picked up, when only that part picks it up: a doll goes by its
/// body, not by a hand that swings in and out of it.
Entity* GripOf(Entity& entity) {
  const auto* holder = entity.GetComponent<InteractableObjectHolder>();
  const ObjectInit* object = holder ? holder->interactableInit() : nullptr;
  const IDraggable* draggable = object ? object->GetProperty<IDraggable>() : nullptr;
  if (!draggable || &draggable->GetTransform() != &entity.transform()) return nullptr;
  TriggerForwarder* forwarder = draggable->specificTriggerForwarder();
  return forwarder ? &forwarder->entity() : nullptr;
}

}  // namespace

std::vector<Entity*> AllEntities() {
  std::vector<Entity*> entities;
  for (const Scene* scene : Runtime::Current().scenes()) {
    for (Entity* root : scene->roots()) AppendSubtree(*root, entities);
  }
  return entities;
}

std::vector<Entity*> FindEntities(std::string_view name) {
  static const std::regex kNumbered(R"((.+)\[(\d{1,6})\])");
  std::cmatch numbered;
  if (std::regex_match(name.data(), name.data() + name.size(), numbered, kNumbered)) {
    const std::vector<Entity*> all = FindEntities(numbered.str(1));
    const std::size_t number = std::stoul(numbered.str(2));
    if (number < 1 || number > all.size()) return {};
    return {all[number - 1]};
  }
  std::vector<Entity*> matches = AllEntities();
  std::erase_if(matches, [&](const Entity* entity) { return !AnswersTo(*entity, name); });
  std::ranges::sort(matches, {}, &Entity::serial);
  return matches;
}

Entity& FindEntity(std::string_view name) {
  const std::vector<Entity*> matches = BestMatches(name);
  if (matches.empty()) throw UnknownTarget(std::string(name));
  if (matches.size() == 1) return *matches.front();
  std::vector<std::string> choices;
  choices.reserve(matches.size());
  for (const Entity* match : matches) choices.push_back(TargetName(*match));
  throw ScriptError(fmt::format("`{}` could be {}.", name, fmt::join(choices, " or ")));
}

Entity& NextEntity(Words& words) { return FindEntity(words.Next("a name")); }

Finding AnyOfName(Words& words, std::string_view adjective, bool (*test)(Entity&)) {
  const std::string name = words.Next("a name");
  const std::vector<Entity*> entities = FindEntities(name);
  if (entities.empty()) throw UnknownTarget(name);
  const auto count = std::ranges::count_if(entities, [&](Entity* entity) { return test(*entity); });
  return {count > 0, fmt::format("{} of that name, {} {}", entities.size(), count, adjective)};
}

namespace {

/// The shortest of the entity's name, a path to it and a numbered name that `matches` gives it alone.
std::string NameBy(const Entity& entity, std::vector<Entity*> (*matches)(std::string_view)) {
  const auto picksIt = [&](std::string_view name) {
    const std::vector<Entity*> found = matches(name);
    return found.size() == 1 && found.front() == &entity;
  };
  std::string name(ScriptName(entity));
  if (picksIt(name)) return name;
  for (const Entity* above = entity.parent(); above; above = above->parent()) {
    if (std::string path = fmt::format("{}/{}", ScriptName(*above), name); picksIt(path)) return path;
  }
  const std::vector<Entity*> namesakes = FindEntities(name);
  return fmt::format("{}[{}]", name, std::ranges::find(namesakes, &entity) - namesakes.begin() + 1);
}

}  // namespace

std::string TargetName(const Entity& entity) { return NameBy(entity, BestMatches); }

std::string SteadyTargetName(const Entity& entity) { return NameBy(entity, FindEntities); }

Vector3 WorldPointOf(Entity& entity) {
  if (const RectTransform* rectangle = entity.GetComponent<RectTransform>()) {
    return {rectangle->worldRect().center(), entity.transform().position().z};
  }
  Entity* grip = GripOf(entity);
  if (const Collider* collider = FirstEnabled<Collider>(grip ? *grip : entity)) {
    return {collider->TouchedMiddle(), collider->bounds().center.z};
  }
  if (const Renderer* renderer = FirstEnabled<Renderer>(entity)) return renderer->bounds().center;
  return entity.transform().position();
}

namespace {

/// Whether what the ray hit, in front of the entity, is a thing that it carries and that a finger takes out of it
/// there, as a vase's flower, rather than the entity. A doll's clothes and what she holds go by their own rules.
bool TakesInstead(const RaycastHit& hit, const Entity& entity) {
  const auto* holder = entity.GetComponent<InteractableObjectHolder>();
  const ObjectInit* own = holder ? holder->interactableInit() : nullptr;
  const auto* forwarder = hit.collider->entity().GetComponent<TriggerForwarder>();
  const ObjectInit* other = forwarder ? forwarder->parentObject() : nullptr;
  if (!own || own->HasProperty<ICharacter>() || !other || other == own || !other->entity().IsWithin(entity) ||
      &forwarder->entity() != &other->entity() || !HiderOf(*hit.collider)) {
    return false;
  }
  const auto* draggable = other->GetProperty<IDraggable>();
  return draggable && draggable->IsInteractable() && !draggable->specificTriggerForwarder();
}

/// The point of what is touched of it that the fewest other things stand in front of, and of those the nearest to the
/// point that WorldPointOf gives: a finger there touches a part of it that can be seen, if any can, and takes it rather
/// than what it carries.
Vector3 SeenPointOf(Entity& entity) {
  const Vector3 middle = WorldPointOf(entity);
  Entity* grip = GripOf(entity);
  const Collider* collider = FirstEnabled<Collider>(grip ? *grip : entity);
  if (!collider) return middle;
  constexpr int kSteps = 16;
  const Bounds bounds = collider->bounds();
  Option<std::pair<std::ptrdiff_t, float>> best;
  Vector3 bestPoint = middle;
  for (int column = 0; column < kSteps; ++column) {
    for (int row = 0; row < kSteps; ++row) {
      const Vector2 share((column + 0.5f) / kSteps, (row + 0.5f) / kSteps);
      const Vector2 point = Vector2(bounds.min()) + share * Vector2(bounds.size);
      if (!ScreenPointOfWorld(entity, {point, middle.z}).Filter(IsOnScreen)) continue;
      const std::vector<RaycastHit> hits = Physics::Raycast(point, {0, 0}, 0);
      const auto own = std::ranges::find(hits, collider, &RaycastHit::collider);
      if (own == hits.end()) continue;
      const auto covers = std::count_if(hits.begin(), own, [&](const RaycastHit& hit) {
        return HidesNowOf(*hit.collider, entity) || TakesInstead(hit, entity);
      });
      const std::pair<std::ptrdiff_t, float> score(covers, Distance(point, Vector2(middle)));
      if (!best || score < *best) {
        best = score;
        bestPoint = {point, middle.z};
      }
    }
  }
  return bestPoint;
}

/// What a touch takes it by, as the game judges what shows of it.
const Collider& SightGripOf(Entity& entity) {
  Entity* grip = GripOf(entity);
  const Collider* collider = FirstEnabled<Collider>(grip ? *grip : entity);
  if (!collider) throw ScriptError(fmt::format("`{}` has nothing that a touch finds.", entity.path()));
  return *collider;
}

}  // namespace

float SeenShareOf(Entity& entity, const Entity* hider) { return SeenShareOf(entity, std::span(&hider, 1)); }

float SeenShareOf(Entity& entity, std::span<const Entity* const> hiders) {
  return ShownShareNow(SightGripOf(entity), entity, hiders);
}

std::vector<std::string> HidersOf(Entity& entity, const Entity* hider) {
  std::vector<std::string> names;
  VisitCoversNow(SightGripOf(entity), entity, std::span(&hider, 1), [&](std::span<const Collider* const> covers) {
    for (const Collider* cover : covers) {
      std::string name = cover->entity().path();
      if (std::ranges::find(names, name) == names.end()) names.push_back(std::move(name));
    }
  });
  return names;
}

namespace {

/// The point of the first link of its text that lies nearest the middle of that link's points, on the screen.
Vector2 LinkPointOf(Entity& entity) {
  const auto* text = entity.GetComponent<Text>();
  if (!text) throw ScriptError(fmt::format("`{}` has no text.", entity.path()));
  const Canvas* canvas = entity.GetComponentInParent<Canvas>(Inactive::Include);
  const Camera* camera = canvas && !canvas->isOverlay() ? canvas->eventCamera() : nullptr;
  const Rect place = RectTransform::Of(entity).worldRect();
  constexpr int kColumns = 96;
  constexpr int kRows = 24;
  Option<std::string> first;
  std::vector<Vector2> points;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const Vector2 share((column + 0.5f) / kColumns, (row + 0.5f) / kRows);
      const Option<Vector2> point =
          ScreenPointOfWorld(entity, {place.min() + share * place.size(), entity.transform().position().z});
      const Option<std::string> link = point ? text->LinkAt(*point, camera) : Option<std::string>();
      if (!link || (first && *first != *link)) continue;
      first = link;
      points.push_back(*point);
    }
  }
  if (points.empty()) throw ScriptError(fmt::format("`{}` shows no link.", entity.path()));
  Vector2 middle(0);
  for (const Vector2& point : points) middle += point / static_cast<float>(points.size());
  return *std::ranges::min_element(points, {}, [&](const Vector2& point) { return Distance(point, middle); });
}

}  // namespace

Vector3 ViewPointOf(Entity& entity) {
  const bool isPlace = !entity.GetComponent<Collider>() && !entity.GetComponent<RectTransform>() &&
                       !entity.GetComponentInParent<InteractableObjectHolder>(Inactive::Include);
  if (!isPlace) return WorldPointOf(entity);
  // Culling switches off whatever is out of view, and a room is seldom all in view. A canvas has no bounds of its own.
  Option<Bounds> whole;
  for (const Renderer* renderer : entity.GetComponentsInChildren<Renderer>(Inactive::Include)) {
    if (renderer->entity().GetComponent<RectTransform>()) continue;
    if (whole) {
      whole->Encapsulate(renderer->bounds());
    } else {
      whole = renderer->bounds();
    }
  }
  return whole ? whole->center : WorldPointOf(entity);
}

Option<Vector2> ScreenPointOf(Entity& entity, Vector2 offset) {
  return ScreenPointOfWorld(entity, WorldPointOf(entity) + Vector3(offset, 0));
}

bool IsOnScreen(Vector2 point) {
  return point.x >= 0 && point.y >= 0 && point.x <= ScreenSize().x && point.y <= ScreenSize().y;
}

bool IsInView(Entity& entity) { return entity.activeInHierarchy() && ScreenPointOf(entity).Filter(IsOnScreen); }

bool IsLookedAt(Entity& entity) {
  return entity.activeInHierarchy() && ScreenPointOfWorld(entity, ViewPointOf(entity)).Filter(IsOnScreen);
}

Vector2 Aim(std::string_view target) {
  if (const Option<Vector2> point = ParsePair(target, ScreenSize())) return {point->x, ScreenSize().y - point->y};

  const std::size_t at = target.rfind('@');
  const std::string_view after = at == std::string_view::npos ? "" : target.substr(at + 1);
  const bool isSeen = after == "seen";
  const bool isLink = after == "link";
  const Option<Vector2> offset = at == std::string_view::npos ? Option<Vector2>() : ParsePair(after);
  Entity& entity = FindEntity(offset || isSeen || isLink ? target.substr(0, at) : target);
  if (!entity.activeInHierarchy()) throw ScriptError(fmt::format("`{}` is not active.", entity.path()));
  const Option<Vector2> point = (isLink   ? Some(LinkPointOf(entity))
                                 : isSeen ? ScreenPointOfWorld(entity, SeenPointOf(entity))
                                          : ScreenPointOf(entity, offset.GetOrDefault()))
                                    .Filter(IsOnScreen);
  if (!point) throw ScriptError(fmt::format("`{}` is out of view; `look` at it first.", target));
  return *point;
}

std::string PointText(Vector2 point) { return fmt::format("{:.0f},{:.0f}", point.x, ScreenSize().y - point.y); }

}  // namespace Vozira::Play
