#include "game/flow/kinds_in_use.h"

#include <set>

#include "core/sequences.h"
#include "core/text.h"
#include "engine/animation/animator.h"
#include "engine/content/asset.h"
#include "engine/content/content.h"
#include "engine/content/content_check.h"
#include "game/actions/triggered_action.h"
#include "game/objects/interactable_object_base.h"
#include "game/objects/serialized_interactable.h"
#include "game/save/property_save_data.h"
#include "game/save/save_data.h"
#include "game/states/object_state.h"
#include "game/states/requirements.h"
#include "game/states/transmute_on_condition.h"
#include "game/tutorials/tutorial_conditions.h"

namespace Vozira {
namespace {

using namespace std::literals;

/// The word that a mistake calls the kinds of a family. A family without one says "kind".
struct Word {
  const std::type_info& family;
  std::string_view word;
};

const std::array kWords{
    Word{typeid(InteractableObjectBase), "object"},
    Word{typeid(ISerializedInteractable), "property"},
    Word{typeid(IObjectState), "state"},
    Word{typeid(StateBehaviour), "state behaviour"},
    Word{typeid(IRequirement), "requirement"},
    Word{typeid(ITransmuteCondition), "condition"},
    Word{typeid(ITutorialCondition), "condition"},
    Word{typeid(TriggeredActionBase), "action"},
    Word{typeid(TriggeredAction), "action"},
    Word{typeid(Asset), "data asset"},
};

std::string_view WordFor(const std::type_info& family) {
  const auto found = std::ranges::find_if(kWords, [&](const Word& word) { return word.family == family; });
  return found == kWords.end() ? "kind"sv : found->word;
}

/// Families whose kinds only code makes: the content rules, which the check itself runs, and the records of a save,
/// which a load makes by the number that the save gives.
const std::array kMadeByCodeOnly{&typeid(ContentRule), &typeid(ISaveData), &typeid(ISerializedInteractableSaveData)};

bool IsMadeByCodeOnly(const std::type_info* family) { return ContainsItem(kMadeByCodeOnly, family); }

/// Kinds that code makes or adds itself, so that they are in use wherever that code runs, whether or not a file names
/// them.
constexpr std::array kMadeByCode{
    // The services add them to hear the app pausing and losing the focus: the ads, the analytics.
    "OnApplicationFocusForwarder"sv,
    "OnApplicationPauseForwarder"sv,
    // The grown-ups' buttons of the menu are laid out through it.
    "LayoutSizePassthrough"sv,
    // The camera's own settings, where a scene gives none.
    "CameraSettings"sv,
    // What a printer does to its prints when content gives it nothing to do.
    "AfterPrintingActionEmpty"sv,
    // How a head takes what it wears, which the fit moves.
    "EmptyAnimation"sv,
    // The rule of a timed entry that content gives no rules: it applies at every time.
    "Constant"sv,
    // What a slide shows where content gives nothing to roll.
    "InertiaEffectEmpty"sv,
};

/// What truly has no place in the house, by the reason.
constexpr std::array kCannotStand{
    // 1. A child would never see or hear it: it only writes a line to the log, for tracing when a state or a tap fires
    // while a list is being made, and the log of a house at play stays quiet.
    "LogMessage"sv,
    // 2. Nothing calls it at run time: tools that a designer runs while building. One doubles the points of an outline
    // with rounded ones, the other presses the outlines of a storey's floors between two heights.
    "TransformPolygonRounderEx"sv,
    "FloorFixer"sv,
    // 3. Nothing of the game reads, plays or calls it.
    // - The older form of timelines, made of components: it builds a timeline but has no manager to play it, and only
    //   another of its own form can nest one, so nothing ever plays it, the callbacks that it holds or the eases that
    //   only its tweeners read, and no kind of those tweeners exists.
    "SwayTweenTimeline"sv,
    "TimelineReference"sv,
    "Callback_EngineEvent"sv,
    "Ease_AnimationCurve"sv,
    "Ease_Punch"sv,
    // - The camera shake, which only events that a designer binds call: of those, only that older callback could; a
    //   clip's events reach only what stands beside the clip, and buttons and event triggers tell code.
    "CameraActionManager"sv,
    // - The engine's sound settings, kept for the whole game: the sounds follow the settings of the scene's audio
    //   manager.
    "GlobalSettings"sv,
    // - Its event, which only code can hear: the saves as the app quits, of the house and of the current state, each
    //   hears for itself, and the analytics send their time spent as the app pauses, through a pause forwarder.
    "OnApplicationQuitForwarder"sv,
    // - A picture that only its runner, which code makes, fills from the cache, and no part of the app asks for
    //   one: the more-apps panel and button show the pictures that their server sync keeps in its own folder for each
    //   version.
    "AsyncImage"sv,
    // 4. Placed, it would change nothing.
    // - An empty marker, with no fields and no behaviour; so too the empty behaviour of a restricted draggable,
    //   which no kind has as a default to override, and a forwarder of an object group, which no field of any kind
    //   takes.
    "SpriteRendererSortingHelper"sv,
    "RestrictedDraggableBehaviourEmpty"sv,
    "ObjectGroupForwarder"sv,
    // - A timeline's element that only marks a rectangle's layout for a rebuild. A rectangle marks its layout itself
    //   whenever its size changes, as do the images, texts, layout elements and children that a layout measures, so the
    //   mark is always made already, and what a layout does not read (a place, a pivot, anchors) it would only undo.
    "UpdateLayout"sv,
    // 5. No button is there for it to dock. They switch a plain button's interactable flag. The buttons that the
    // keys of the lasting GUI concern, the house's, the tray's and the title's, are stateful UI buttons, which have no
    // such flag and are docked by their image; the plain buttons are those of the exit question and the parental gate,
    // which hold "Dock" themselves while they are up, so docked on it they could never be pressed, and no other key
    // concerns them.
    "GuiButtonBaseDock"sv,
    "GuiButtonBasedTweenDock"sv,
};

/// Every kind that content has named or code makes, by the kind's name. A name that two families share is used once
/// either makes it.
std::set<std::string, std::less<>> UsedKinds(const TypeRegistry& types) {
  std::set<std::string, std::less<>> used(kMadeByCode.begin(), kMadeByCode.end());
  const auto add = [&](std::vector<std::string> all, const std::vector<std::string>& unused) {
    for (std::string& name : all) {
      if (!ContainsItem(unused, name)) used.insert(std::move(name));
    }
  };
  for (const std::type_info* family : types.Families()) {
    if (!IsMadeByCodeOnly(family)) add(types.Names(*family), types.NamesNeverMade(*family));
  }
  add(types.ComponentNames(), types.ComponentsNeverAdded());
  return used;
}

}  // namespace

std::vector<std::string> KindsInUse::Check(Content& content) const {
  // Ran after every file has been checked, so that the registry has seen every kind that content names.
  const TypeRegistry& types = content.types();
  const std::set<std::string, std::less<>> used = UsedKinds(types);

  std::vector<std::string> mistakes;
  std::set<std::string, std::less<>> demanded;
  const auto demand = [&](std::string_view word, const std::string& name) {
    if (!demanded.insert(name).second || used.contains(name) != ContainsItem(kCannotStand, name)) return;
    mistakes.push_back(
        used.contains(name)
            ? FormatText("The {} `{}` stands in the house now: take it off the list of excuses.", word, name)
            : FormatText("The {} `{}` stands nowhere in the house.", word, name));
  };
  for (const Word& word : kWords) {
    for (const std::string& name : types.Names(word.family)) demand(word.word, name);
  }
  for (const std::type_info* family : types.Families()) {
    if (IsMadeByCodeOnly(family)) continue;
    for (const std::string& name : types.Names(*family)) demand(WordFor(*family), name);
  }
  for (const std::string& name : types.ComponentNames()) demand("component", name);
  return mistakes;
}

}  // namespace Vozira
