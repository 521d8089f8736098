#pragma once

#include <vector>

#include "game/objects/capabilities/traits.h"
#include "game/states/click_draggable.h"
#include "game/world/audio_container.h"
#include "game/world/audio_track.h"
#include "game/world/lazy_sound.h"

namespace Vozira {

/// A look, and perhaps a tune that loops for as long as it is shown.
class MusicState {
 public:
  void Describe(Fields& fields);
  void Initialize(IAudioManager& audio, Transform& source) { _music = {audio, source, _maybeAudioContainer}; }

  void Enable();
  void Disable();

 private:
  StateToggleBool _stateToggle;
  AssetRef<AudioContainer> _maybeAudioContainer;
  LazySound _music;
};

/// Each click goes on to the next of a ring of tunes. Every load begins with the first again. It plays on out of view.
class MusicSpeaker final : public ClickDraggableBase, public INeverCulled {
 public:
  void Describe(Fields& fields) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;

 private:
  void OnClickAction() override;
  void SetCurrentState(std::size_t index);

  std::vector<std::unique_ptr<MusicState>> _states;
  std::size_t _currentState = 0;
};

}  // namespace Vozira
