#pragma once

#include <string>

#include "core/subject.h"
#include "engine/render/camera.h"
#include "toolkit/ui/ui_button.h"

namespace Brimvale {

/// The video of the full-screen promo, drawn as a still frame with a play button. The game decodes no video, so
/// playing reports an error at once; the play button shows the operator's "promoVideo" instead, behind the parental
/// gate, and opens nothing while that is empty.
class PromoVideoPlayer final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;

  /// Where the clip would be drawn.
  void SetTargetCamera(Handle<Camera> camera) { _targetCamera = camera; }
  const Handle<Camera>& targetCamera() const { return _targetCamera; }
  /// Fails, with the reason on `errorReceived`.
  void Play() const;

  IRxObservable<> loopPointReached() const { return _loopPointReached; }
  IRxObservable<std::string> errorReceived() const { return _errorReceived; }

 private:
  Handle<UIButton> _playButton;
  Handle<Camera> _targetCamera;
  Subject<> _loopPointReached;
  Subject<std::string> _errorReceived;
};

}  // namespace Brimvale
