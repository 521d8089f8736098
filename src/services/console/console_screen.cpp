/*
 * Keeps a back-key entry registered while the screen is enabled, so that the button and the back
 * key both end in Close, which deactivates the entity.
 */
#include "services/console/console_screen.h"

#include "engine/content/fields.h"

namespace Brimvale {

void ConsoleScreen::Describe(Fields& fields) { fields.Add("_closeButton", _closeButton).Required(); }

void ConsoleScreen::OnCreate() {
  _closeButton->onClick().Subscribe(tracker(), [this] { Close(); });
}

void ConsoleScreen::OnEnable() {
  _back = BackManager::Instance()->Register(std::make_shared<BackEntity>([self = Handle(this)] { self->Close(); }));
}

void ConsoleScreen::OnDisable() {
  // The manager may already be gone, so its absence is allowed here.
  if (const auto manager = BackManager::Instance()) _back = manager->Unregister(_back);
}

}  // namespace Brimvale
