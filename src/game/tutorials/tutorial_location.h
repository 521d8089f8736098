#pragma once

#include <memory>
#include <variant>

#include "game/interaction/tutorial_manager.h"

namespace Quillkit {
class UIButton;
}

namespace Vozira {

class ICustomSnapper;
class ICustomSnapperHolder;
class ObjectInit;

/// The services of the game scene that the app is in. Each game scene makes its own, so two are equal only if they
/// are the same.
using GameLocation = std::shared_ptr<const InGameInits>;
/// Where the app is: in a game scene, in the menu at one of its screens, or nowhere.
using LocationState = std::variant<GameLocation, UIAnimationState, std::monostate>;

/// A place that a designer names for a step.
enum class TutorialPlace { InGame, Initial, FloorSelection, InitialToFloorSelection, FloorSelectionToInitial };

/// Null when the app is not in a game scene.
inline const InGameInits* InGame(const LocationState& location) {
  const GameLocation* game = std::get_if<GameLocation>(&location);
  return game ? game->get() : nullptr;
}

/// The child touched an object of the house.
struct Touched {
  ObjectInit& object;
};
/// The child snapped one object onto another.
struct Snapped {
  ICustomSnapper& snapper;
  ICustomSnapperHolder& holder;
};
/// An object of the house is about to go.
struct AboutToBeDestroyed {
  ObjectInit& object;
};
/// The child pressed a button.
struct ButtonClicked {
  const UIButton& button;
};
/// What has just happened when the steps are tested; nothing, for a poll.
using TutorialEvent = std::variant<std::monostate, Touched, Snapped, AboutToBeDestroyed, ButtonClicked>;

/// One test of a step: where the app is, and what happened.
struct TutorialCheck {
  const LocationState& location;
  const TutorialEvent& event;
};

}  // namespace Vozira
