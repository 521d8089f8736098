#include "game/flow/kinds_in_use.h"

#include <set>

#include "core/text.h"
#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "game/actions/triggered_action.h"
#include "game/objects/capabilities/clickable.h"
#include "game/objects/interactable_object_base.h"
#include "game/objects/serialized_interactable.h"
#include "game/states/object_state.h"
#include "game/states/requirements.h"
#include "game/states/transmute_on_condition.h"
#include "game/tutorials/tutorial_conditions.h"

namespace Vozira {
namespace {

using namespace std::literals;

/// A family whose every kind must stand somewhere, with the word that a mistake calls its kinds.
struct Family {
  const std::type_info& type;
  std::string_view word;
};

const std::array kFamilies{
    Family{typeid(InteractableObjectBase), "object"},
    Family{typeid(ISerializedInteractable), "property"},
    Family{typeid(IObjectState), "state"},
    Family{typeid(StateBehaviour), "state behaviour"},
    Family{typeid(IRequirement), "requirement"},
    Family{typeid(ITransmuteCondition), "condition"},
    Family{typeid(ITutorialCondition), "condition"},
    Family{typeid(TriggeredActionBase), "action"},
    // It names most actions again, and alone those that stand only in lists without a target.
    Family{typeid(TriggeredAction), "action"},
};

/// A family that names some of the same kinds again: a kind used through it is used.
const std::array kAlsoNamedIn{&typeid(IClickable)};

/// The grid, clip players and meshes of the toolkit, which no code adds and only content can show.
constexpr std::array kComponents{
    "GridLayoutCentered"sv,          "OptiListAnimation"sv,  "OptiTwoStateAnimation"sv, "OptiMomentFactorAnimation"sv,
    "RandomAnimationTimeAndSpeed"sv, "LineOnTransformsEx"sv, "ColorPolygonEx"sv,        "TransformPolygonRounderEx"sv};

/// What truly has no place in the house.
constexpr std::array kCannotStand{
    // It only writes a line to the log, which a shipped house keeps quiet; it is for following a list while making it.
    "LogMessage"sv,
    // A drawing aid that doubles the points of an outline when asked to; nothing asks in play.
    "TransformPolygonRounderEx"sv,
    // Only a locked door reports its lock, and it has no states of its own, while others may watch only composed
    // objects.
    "DoorIsLockedRequirement"sv,
};

bool IsExcused(std::string_view name) { return std::ranges::count(kCannotStand, name) != 0; }

/// Every kind that content has named, by the kind's name.
std::set<std::string, std::less<>> UsedKinds(const TypeRegistry& types) {
  std::set<std::string, std::less<>> used;
  const auto add = [&](const std::type_info& family) {
    const std::vector<std::string> unused = types.NamesNeverMade(family);
    for (std::string& name : types.Names(family)) {
      if (std::ranges::count(unused, name) == 0) used.insert(std::move(name));
    }
  };
  for (const Family& family : kFamilies) add(family.type);
  for (const std::type_info* family : kAlsoNamedIn) add(*family);
  const std::vector<std::string> unused = types.ComponentsNeverAdded();
  for (std::string_view name : kComponents) {
    if (std::ranges::count(unused, name) == 0) used.emplace(name);
  }
  return used;
}

}  // namespace

std::vector<std::string> KindsInUse::Check(Content& content) const {
  // Ran after every file has been checked, so that the registry has seen every kind that content names.
  const TypeRegistry& types = content.types();
  const std::set<std::string, std::less<>> used = UsedKinds(types);

  std::vector<std::string> mistakes;
  const auto demand = [&](std::string_view word, std::string_view name) {
    if (used.contains(name) == IsExcused(name)) {
      mistakes.push_back(
          used.contains(name)
              ? FormatText("The {} `{}` stands in the house now: take it off the list of excuses.", word, name)
              : FormatText("The {} `{}` stands nowhere in the house.", word, name));
    }
  };
  std::set<std::string, std::less<>> demanded;
  for (const Family& family : kFamilies) {
    for (const std::string& name : types.Names(family.type)) {
      if (demanded.insert(name).second) demand(family.word, name);
    }
  }
  for (std::string_view name : kComponents) demand("component", name);
  return mistakes;
}

}  // namespace Vozira
