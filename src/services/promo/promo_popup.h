#pragma once

#include <functional>
#include <string>

#include "engine/ui/image.h"
#include "services/contracts/kid_lock.h"
#include "services/contracts/menu_popups.h"
#include "services/popups/popup_wrapper.h"
#include "toolkit/tween/sway_tween_manager_v2.h"
#include "toolkit/ui/ui_button.h"

namespace Brimvale {

/// A picture that offers a place in the house, at most a few times for each version of the game.
class PromoPopup final : public Component, public IPromoPopup {
 public:
  enum class ButtonType { Download, TryNow };

  static constexpr const char* VERSION_KEY = "promoPopupVersion";
  static constexpr const char* TIMES_SHOWN_KEY = "promoPopupTimesShown";

  /// What its main button does instead of opening the store page. One for the whole app, so whoever sets it clears it.
  static std::function<void()>& customClickAction();

  void Describe(Fields& fields) override;
  void OnCreate() override;

  void Init(AssetRef<Sprite> sprite, ButtonType buttonType, int timesToShow, const std::function<void()>& onClick,
            Handle<IKidLock> kidLock);
  /// True when it was due and is shown. `setAccessGranted` puts the caller's own gate before the store page.
  bool ShowIfNeededNonStatic(std::function<void(std::function<void()>)> setAccessGranted);
  void ShowIfNeededNonStatic() override { ShowIfNeededNonStatic({}); }
  void SetCustomAction(std::function<void()> action) override { customClickAction() = std::move(action); }
  PopupRef<bool> ToPopup();

 private:
  void OnAccepted(const std::function<void(std::function<void()>)>& setAccessGranted);
  void OpenStore() const;
  std::string imageName() const;

  Handle<Image> _image;
  Handle<UIButton> _closeButton;
  Handle<UIButton> _background;
  std::vector<Handle<UIButton>> _downloadButtons;
  std::vector<Handle<Entity>> _buttonLabels;  ///< One for each ButtonType, in its order.
  Handle<SwayTweenManagerV2> _tweenShow;

  std::function<bool()> _shouldShowPromo;
  Handle<IKidLock> _kidLock;
};

}  // namespace Brimvale
