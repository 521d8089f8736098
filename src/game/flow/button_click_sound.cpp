#include "game/flow/button_click_sound.h"

#include "services/sound/sound_manager.h"
#include "toolkit/ui/ui_button.h"

namespace Vozira {

void ButtonClickSound::OnCreate() {
  // The sound is the manager's, since the button's scene may be gone before it ends.
  entity().RequireComponent<UIButton>().onClick().Subscribe(
      tracker(), [] { PlayButtonClick(SoundManager::Instance()->transform()); });
}

}  // namespace Vozira
