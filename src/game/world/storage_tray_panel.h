#pragma once

#include "core/future.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/interaction/storage_tray.h"
#include "reactive/rx_ref.h"

namespace Brimvale {
class IRateAndReview;
}

namespace Quillkit {
class SwayTweenManagerV2;
}

namespace Vozira {

class CameraController;
class ICullingManager;

/// What the storage tray is started with. All of it lasts as long as the scene.
struct StorageTrayArgs {
  IRxObservable2<PickUpData> onPickUp;
  CameraController& cameraController;
  /// Played besides the tray's own opening and closing; may be null.
  SwayTweenManagerV2* openCloseTweenManager;
  IRxRef<bool> activeRx;
  /// Completes when the objects have been built, which is after the tray.
  Future<Handle<ObjectResolver>> objectResolverFtr;
  IRxRef<bool> hoveredRx;
  IRxVal<bool> canBeOpenedRx;
  ICullingManager& cullingManager;
  /// The HUD keeps it: an object is in it from before `onPickUp` until its drag ends.
  IRxVal<SharedSet<Handle<ObjectInit>>> pickedUpObjectsRx;
  IRateAndReview& rateAndReview;
  IRxRef<bool> buttonEnabledRx;
};

/// The component that is the storage tray, as the HUD sees it.
class IStorageTrayPanel {
 public:
  virtual IStorageTray& Initialize(const StorageTrayArgs& args) = 0;

 protected:
  ~IStorageTrayPanel() = default;
};

}  // namespace Vozira
