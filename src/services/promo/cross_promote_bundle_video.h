#pragma once

#include <functional>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/promo/cross_promote_adds.h"
#include "services/promo/promo_video_player.h"
#include "toolkit/ui/ui_button.h"

namespace Brimvale {

/// The full-screen promo: a picture of a place in the house, its icon and title, a store button behind the parental
/// gate, and a close button that comes after a while. It covers the whole screen, so no touch reaches the house. Its
/// video panel is never started, so the picture is what shows.
class CrossPromoteBundleVideo final : public InstanceSceneBehaviour<CrossPromoteBundleVideo> {
 public:
  static constexpr float kCloseButtonDelaySeconds = 5;  ///< Of game time.

  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnStart() override { SetInitialState(); }
  void OnDisable() override { _closeDelay.Cancel(); }

  /// Picks a promo; false when there is none.
  bool LoadAd();
  bool IsAllLoaded() const { return m_Data && m_Data->IsAllLoaded(); }
  /// Both run at most once, and the first when the promo is left by either button.
  void SetFinishAction(std::function<void()> completed, std::function<void()> failed);
  /// Shows the promo that `LoadAd` picked.
  void InitAd();
  void OnButtonCloseAd();
  void OnButtonOpenStore();

  bool isShowing() const { return m_ImagePanel->activeSelf(); }
  /// Where the video panel's player draws.
  void SetCamera(Handle<Camera> camera) { m_Player->SetTargetCamera(camera); }
  /// Hides the promo without counting it as left.
  void CompleteDialogClose() { SetInitialState(); }

 private:
  void SetInitialState();
  Task<> ShowCloseButtonAfter(float delay);
  void Complete();
  /// The picture takes over from a video that has played to its end.
  void OnVideoComplete();
  /// The promo ends as failed.
  void OnVideoError();

  Handle<Image> m_Background;
  Handle<Image> m_Icon;
  Handle<LocalizedText> m_AppName;
  Handle<Entity> m_CloseButton;
  Handle<Entity> m_ImagePanel;
  Handle<Entity> m_VideoPanel;
  Handle<PromoVideoPlayer> m_Player;
  Handle<UIButton> _closeButton;
  Handle<UIButton> _storeButton;

  Option<CrossPromoteAddData> m_Data;
  Option<CrossPromoteAddData> _onScreen;  ///< What the store button leads to, whatever has been picked since.
  std::function<void()> m_CompleteAction;
  std::function<void()> m_FailedAction;
  TaskSlot _closeDelay;
};

}  // namespace Brimvale
