#pragma once

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/contracts/kid_lock.h"
#include "services/language/localized_text.h"
#include "services/promo/more_apps_sync.h"
#include "services/shell/back_manager.h"
#include "toolkit/ui/ui_button.h"

namespace Brimvale {

/// One app's card in the more-apps panel.
class MoreAppsButton final : public Component {
 public:
  void Describe(Fields& fields) override;

  Handle<Text> m_AppName;
  Handle<LocalizedText> m_Description;
  Handle<Image> m_Icon;  ///< Its entity has a button that opens the store page too.
  Handle<Image> m_FeaturedImage;
  Handle<UIButton> m_Open;
  Handle<UIButton> m_WatchVideo;
};

/// The panel of the maker's other apps, which slides in from the right: a featured app above a list of more, with a
/// rate and a web-site button. Whatever leads out of the app waits for the parental gate.
class MoreApps final : public MoreAppsBase {
 public:
  static Handle<MoreApps> Instance();

  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  /// Wires every outbound button to the gate, for as long as the panel lasts.
  void SetKidLock(Handle<IKidLock> kidLock) { _kidLock = kidLock; }

  /// Opens the panel, and syncs again when it has nothing to show yet.
  void OpenStore();
  void OnBackButton();
  void OnBack();
  bool IsOpened() const { return m_DialogOpened; }
  bool areAppsLoaded() const { return m_AppsLoaded; }

 protected:
  void Setup() override;

 private:
  void ShowDialog(bool value);
  void OnSlideFinished(bool isOpen);
  /// Fits the list, the footer and the scroll content to the cards, once the layout has placed them.
  Task<> LayoutPass();
  Vector3 ParkedPosition() const;
  void SetupMainGame(const AssetRef<Texture>& picture, const AssetRef<Texture>& icon);
  void SetupSecondaryGames(const MoreAppsOtherApps& app, const AssetRef<Texture>& picture);
  /// Opens the store page behind the gate. An address that is not http or https gets no action.
  void SetButtonEvent(UIButton& button, const std::string& address, const std::string& appName);
  void SetVideoButtonEvent(UIButton& button, const std::string& videoId, const std::string& appName);
  void OnClick(UIButton& button, std::function<void()> action);

  Handle<Entity> m_Preloader;
  Handle<MoreAppsButton> m_MainBanner;
  Handle<Entity> m_BannerReference;
  Handle<RectTransform> m_BannerParent;
  Handle<RectTransform> m_Footer;
  Handle<RectTransform> m_ScrollContent;
  Handle<UIButton> m_RateButton;
  Handle<UIButton> m_WebsiteButton;
  Handle<RectTransform> m_Dialog;

  Handle<IKidLock> _kidLock;
  bool m_AppsLoaded = false;
  bool m_DialogOpened = false;
  BackManager::Entry m_Back;
  TaskSlot _layoutPass;
};

/// The main screen's button that opens the more-apps panel. It shows only once its picture has come.
class MoreAppsIcon final : public MoreAppsIconBase {
 public:
  static Handle<MoreAppsIcon> Instance();

  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void OpenStore() override;
  void SetGuiObjects(bool visible);

 protected:
  void Setup() override;

 private:
  Handle<Image> m_Sprite;
  Handle<UIButton> _button;
};

}  // namespace Brimvale
