// The tutorials, as the menu and the game scene see them.
#pragma once

#include <string_view>
#include <vector>

#include "game/interaction/tutorial_observer.h"
#include "game/objects/common_args.h"
#include "game/objects/property.h"
#include "reactive/rx_ref.h"

namespace Engine {
class Canvas;
class Fields;
}  // namespace Engine

namespace Vozira {

/// Where the menu is, or between which of its screens.
enum class UIAnimationState {
  Initial = 0,
  FloorSelection = 1,
  InitialToFloorSelection = 2,
  FloorSelectionToInitial = 3
};

/// A tutorial that stands in a scene.
class ITutorial {
 public:
  /// The canvases that take a touch before the objects do.
  virtual std::vector<Handle<Canvas>> raycasters() const = 0;
  /// The child has done what it asks: it is counted, and ends if it is being shown.
  virtual void CompleteTutorialOnce() = 0;
  /// It has been completed fewer times than it is offered.
  virtual bool ShouldBeShown() const = 0;

 protected:
  ~ITutorial() = default;
};

/// What tutorials may watch and steer in a game scene. The registry, the sound and culling are among the common args.
struct InGameInits {
  const PostLoadInitCommonArgs& commonArgs;
  IRxVal<SharedSet<Handle<ObjectInit>>> pickedUpObjectsRx;
  IRxRef<bool> characterSelectionActiveRx;
  IRxRef<bool> characterSelectionButtonEnabledRx;
  IRxRef<bool> floorChangeEnabledRx;
};

/// Picks the tutorial to show. There is one for the whole run, which the preloader's template names.
class ITutorialManager : public ITutorialObserver {
 public:
  virtual ~ITutorialManager() = default;

  virtual void Describe(Fields&) {}
  /// Before the first scene loads.
  virtual void Initialize() = 0;

  virtual void Add(ITutorial& tutorial) = 0;
  virtual void EnteredMenu(UIAnimationState state) = 0;
  /// The game lasts until `tracker` is disposed.
  virtual void EnteredGame(const InGameInits& inits, const ITracker& tracker) = 0;
  virtual bool WasCompletedOnce(std::string_view tutorialId) const = 0;
};

}  // namespace Vozira
