#pragma once

#include <functional>

#include "engine/content/template.h"
#include "engine/ui/rect_transform.h"
#include "reactive/rx_val.h"
#include "services/contracts/kid_lock.h"

namespace Brimvale {

class PopupManager;

/// The buttons that the services add to the main screen.
namespace MainMenuButtons {

/// The grown-ups' button in the top-left corner: it is there while the main screen shows, without a popup or the gate,
/// and it opens the grown-ups' page once the gate has been answered.
void SetupGrownUpsButton(RectTransform& parent, Entity& servicesTransform, PopupManager& popupManager,
                         const IRxVal<bool>& mainScreenVisibleRx, Handle<IKidLock> kidLock);

/// Puts an instance of the button under `parent`, which slides in from `hideDirectionY` above while `showRx` holds.
/// It lasts as long as `servicesTransform`.
void SetupMainMenuUiElement(RectTransform& parent, const Template& buttonTemplate, std::function<void()> onClick,
                            const IRxVal<bool>& showRx, float hideDirectionY, Entity& servicesTransform);

}  // namespace MainMenuButtons
}  // namespace Brimvale
