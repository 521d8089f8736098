/*
 * Checks each JSON document of the content for actions that go wrong when a load runs their list
 * again, and for timed surfaces with unsuitable settings. `Check` starts a `FileInspection` per
 * file, whose `Walk` goes down the whole tree, wrapping every value in a `Node` that knows its key
 * and kind. The small predicates decide from a node, and at times its owner, whether a rule
 * applies. All files add to one list of mistakes.
 */
#include "game/flow/replay_rules.h"

#include <array>

#include "core/text.h"
#include "engine/content/content.h"
#include "engine/system/json.h"

namespace Vozira {
namespace {

using namespace std::literals;

constexpr std::array kToggleLists{"_backwardActions"sv, "_forward"sv, "_backward"sv};
constexpr std::array kOtherReplayedLists{"_transmuteActions"sv, "_actionsOnStart"sv, "_onEnable"sv};

/// The member at that path, or null.
const Json& Below(const Json& value, const std::string& path) {
  // One shared null stands for whatever is missing, so callers can compare or loop without a
  // check: a missing flag equals neither true nor false, and looping over null does nothing.
  static const Json kNothing;
  const Json::json_pointer pointer(path);
  return value.contains(pointer) ? value[pointer] : kNothing;
}

/// A value in a file, and the kind that it is of if it is one of several.
struct Node {
  Node(const Json& value, std::string key) : value(value), key(std::move(key)) {
    const Json& type = Below(value, "/type");
    // A `type` wins over the key. Without one, the key counts up to a `#`: `SpawnObject#2` gives
    // `SpawnObject`, and a key without `#` is taken whole. `this->key` is needed, as the parameter
    // has been moved from.
    kind = type.is_string() ? type.get<std::string>() : this->key.substr(0, this->key.find('#'));
  }

  std::vector<Node> members() const {
    std::vector<Node> nodes;
    if (!value.is_structured()) return nodes;
    // For an array the keys are the indices as text, so an entry without a `type` gets a kind such
    // as `0`.
    for (const auto& member : value.items()) {
      if (!member.value().is_null()) nodes.emplace_back(member.value(), member.key());
    }
    return nodes;
  }

  // Only a reference: the document must outlive each node made from it.
  const Json& value;
  std::string key;
  std::string kind;
};

bool Spawns(const Node& action) { return action.kind.starts_with("SpawnObject"); }

bool EndsAnObject(const Node& action) { return action.kind == "DestroyObject" || action.kind == "ReplaceObject"; }

bool Flips(const Node& action) {
  return action.kind == "ToggleInteraction" || action.kind == "ToggleToggleClickableState" ||
         action.kind == "ManyVariantsPropertyNextState" || action.kind == "TriggeredTwoStateAnimation" ||
         (action.kind == "TriggeredGlide" && Below(action.value, "/glideType") == "PingPong");
}

bool AwaitsALoop(const Node& action) {
  const Json& command = Below(action.value, "/_action");
  // What is left out counts as the risky choice: no `_action` means `PlayLoop`, and only an
  // explicit `_isNonSkippable: false` makes a loop acceptable.
  return action.kind.starts_with("AudioTrackerBehaviorAction") && (command.is_null() || command == "PlayLoop") &&
         Below(action.value, "/_isNonSkippable") != false;
}

bool IsToggleList(const Node& list, const Node& owner) {
  // `actions` is a common key, so the owner decides: it must be a `ToggleClickable` or have
  // `_backwardActions` beside the list.
  if (list.key != "actions") return std::ranges::count(kToggleLists, list.key) != 0;
  return owner.kind == "ToggleClickable" || owner.value.contains("_backwardActions");
}

bool IsReplayed(const Node& list, const Node& owner) {
  if (IsToggleList(list, owner)) return true;
  // Neither of these leaves a transmuted object for a load to find.
  const bool isNeverSaved = list.key == "_transmuteActions" && (Below(owner.value, "/_hasInfiniteUses") == true ||
                                                                std::ranges::any_of(list.members(), EndsAnObject));
  return !isNeverSaved && std::ranges::count(kOtherReplayedLists, list.key) != 0;
}

/// The mistakes in one file, with what it extends.
class FileInspection {
 public:
  FileInspection(Content& content, const std::string& file, std::vector<std::string>& mistakes)
      : _content(content), _file(file), _mistakes(mistakes) {}

  void Walk(const Node& owner) {
    // The owner is passed along because a list's meaning depends on its siblings. Every member is
    // walked, whether or not a rule applied to it, so nested lists are found at any depth.
    for (const Node& member : owner.members()) {
      if (AwaitsALoop(member)) Complain("`{}` plays a loop, and must be skippable", member.kind);
      if (IsReplayed(member, owner)) CheckReplayedList(member, IsToggleList(member, owner));
      if (member.kind == "TimedInteractable") CheckTimedSurfaces(member, owner);
      Walk(member);
    }
  }

 private:
  template <class... Args>
  void Complain(std::string_view problem, const Args&... args) {
    _mistakes.push_back(FormatText("{}: {}", _file, FormatText(problem, args...)));
  }

  void CheckReplayedList(const Node& list, bool isOfToggle) {
    for (const Node& action : list.members()) {
      if (Spawns(action)) Complain("`{}` in `{}` would spawn again at every load", action.kind, list.key);
      // Spawning is wrong in every replayed list, but flipping only in a toggle's, where the state
      // is run again and a relative change would turn the part once more.
      if (isOfToggle && Flips(action))
        Complain("`{}` in `{}` would be out of step after a load", action.kind, list.key);
    }
  }

  void CheckTimedSurfaces(const Node& timed, const Node& properties) {
    for (const Json& entry : Below(timed.value, "/_entries")) {
      for (const Json& surface : Below(entry, "/_surfacesToSpawnItemsOn")) {
        for (const Json& item : Below(surface, "/_itemsToSpawn")) CheckTimedItem(item.get<std::string>());
      }
    }
    // The surface is looked up beside the `TimedInteractable`, in its owner. A surface without a
    // `horizontalExtent` is reported too, since null is not 0.
    const Json& surface = Below(properties.value, "/Surface");
    if (surface.is_object() && Below(surface, "/_sizeRestriction/horizontalExtent") != 0) {
      Complain("a timed surface must refuse drops: restrict its size to 0");
    }
  }

  void CheckTimedItem(const std::string& address) {
    const Json* item = _content.Document(address);
    // An item that has no document is passed over here; one that lacks the flag is reported.
    if (item && Below(*item, "/components/InteractableObjectHolder/_interactableObject/_canBeDestroyed") != true) {
      Complain("`{}` is timed, so it must say `_canBeDestroyed`", address);
    }
  }

  Content& _content;
  const std::string& _file;
  std::vector<std::string>& _mistakes;
};

}  // namespace

std::vector<std::string> ReplayRules::Check(Content& content) const {
  std::vector<std::string> mistakes;
  for (const std::string& file : content.List("")) {
    if (file.ends_with(".json")) FileInspection(content, file, mistakes).Walk({*content.Document(file), ""});
  }
  return mistakes;
}

}  // namespace Vozira
