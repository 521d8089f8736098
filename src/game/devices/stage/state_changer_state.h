// The steps of which a stage's decorations are made.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/entity.h"
#include "engine/tweening/tween.h"
#include "game/world/audio_container.h"
#include "game/world/audio_track.h"
#include "game/world/lazy_sound.h"

namespace Vozira {

/// How all the decorations of one stage come and go.
struct StageSettings {
  void Describe(Fields& fields);

  float appearDuration = 0.3f;
  float disappearDuration = 0.15f;
  Ease appearEase = Ease::InCubic;
  Ease disappearEase = Ease::OutCubic;
  float moveDuration = 0.2f;
  Ease moveEase = Ease::InOutCubic;
  AssetRef<AudioContainer> showAudio;
  AssetRef<AudioContainer> hideAudio;
};

/// One step of a decoration. Until it is first shown or hidden, the scene is as the designer left it.
class StateChangerState : public Component {
 public:
  /// An override calls this one too.
  virtual void Initialize(const StageSettings& settings, IAudioManager&) { _settings = settings; }
  /// Without a change nothing happens, unless `isImmediately`.
  void SetShown(bool isShown, bool isImmediately);

 protected:
  const StageSettings& settings() const { return _settings; }

 private:
  virtual void ShowInternal(bool isImmediately) = 0;
  virtual void HideInternal(bool) {}

  StageSettings _settings;
  bool _isShown = false;
};

/// Slides pieces of scenery in and out, all in step with the first.
class TweenState final : public StateChangerState {
 public:
  /// A piece and its two local positions.
  struct ScenePart {
    void Describe(Fields& fields);
    Vector3 goal(bool isShown) const { return isShown ? showPosition : hidePosition; }

    Handle<Transform> transform;
    Vector3 showPosition{0, 0, 0};
    Vector3 hidePosition{0, 0, 0};
  };

  void Describe(Fields& fields) override;
  void Initialize(const StageSettings& settings, IAudioManager& audio) override;

 private:
  void ShowInternal(bool isImmediately) override;
  void HideInternal(bool isImmediately) override;
  void Jump(bool isShown);
  void Slide(bool isShown, float seconds, Ease ease);
  /// 0 where the first piece is shown, and 1 where it is hidden.
  float HiddenShare() const;

  std::vector<ScenePart> _sceneParts;
  TweenHandle _tweener;
  LazySound _showSound;
  LazySound _hideSound;
};

/// Sends something to a mark, such as a spotlight. It glides even in a restore.
class MoveTransformState final : public StateChangerState {
 public:
  void Describe(Fields& fields) override;

 private:
  void ShowInternal(bool) override;

  Handle<Transform> _object;
  Handle<Transform> _position;
};

/// Switches an entity on and off.
class EnableDisableState final : public StateChangerState {
 public:
  void Describe(Fields& fields) override;

 private:
  void ShowInternal(bool) override { _enableDisableObject->SetActive(true); }
  void HideInternal(bool) override { _enableDisableObject->SetActive(false); }

  Handle<Entity> _enableDisableObject;
};

}  // namespace Vozira
