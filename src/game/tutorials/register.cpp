/*
 * Gives the type registry the components, the manager behind its interface, and the conditions and
 * point types that tutorial steps are built from. In the list of conditions the interface comes
 * first and the concrete types that implement it follow.
 */
#include "game/tutorials/register.h"

#include "game/tutorials/tutorial_behavior.h"
#include "game/tutorials/tutorial_manager.h"

namespace Vozira {

void RegisterTutorials(TypeRegistry& types) {
  types.AddComponents<TutorialBehavior, OverlayCutouts, OverlayCutoutsImage, OverlayArrows>();
  types.Add<ITutorialManager, TutorialManager>();
  types.Add<ITutorialCondition, Not, IsVisibleOnScreen, FloorIndex, ItemStateExists, CheckLocation, PickedUpItem,
            PickedUpItemInRangeCondition, ItemsInRangeCondition, CharacterSelectionIsOpen, ClickedOnItem, ItemSnapped,
            ItemAboutToBeDestroyed, UiButtonClicked>();
  types.Add<PointLocation, ObjectIdentifierData, WorldSpacePointData, ScreenSpaceRectData, UiElementData,
            ItemFilterData>();
}

}  // namespace Vozira
