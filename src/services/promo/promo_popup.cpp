/*
 * Decides whether a promo picture is due, shows it as a yes/no popup and acts on the answer. Init
 * must come first, since it supplies both the picture and the test for being due.
 * ShowIfNeededNonStatic runs that test, records the showing in the settings store and hands the
 * popup made by ToPopup to the PopupManager. A yes reaches OnAccepted, which takes one of three
 * routes, two of which are handed OpenStore as the last step.
 */
#include "services/promo/promo_popup.h"

#include "core/app_local.h"
#include "engine/content/fields.h"
#include "engine/system/platform.h"
#include "engine/system/settings_store.h"
#include "services/contracts/analytics.h"
#include "services/contracts/operator_settings.h"
#include "services/popups/popup_manager.h"
#include "services/popups/yes_no_popup.h"
#include "services/promo/analytics_when_ready.h"
#include "toolkit/tween/tween_manager.h"

namespace Brimvale {
namespace {

/// The main button's action of the running app.
struct CustomClickAction {
  std::function<void()> action;
};

}  // namespace

std::function<void()>& PromoPopup::customClickAction() { return AppLocal<CustomClickAction>().action; }

void PromoPopup::Describe(Fields& fields) {
  fields.Add("_image", _image).Required();
  fields.Add("_closeButton", _closeButton).Required();
  fields.Add("_background", _background).Required();
  fields.Add("_downloadButtons", _downloadButtons).NonEmpty();
  fields.Add("_buttonLabels", _buttonLabels);
  fields.Add("_tweenShow", _tweenShow).Required();
}

void PromoPopup::OnCreate() {
  _tweenShow->manager().stopAndResetToStart();
  entity().SetActive(false);  // Its dim would take the touches of the screen below.
}

void PromoPopup::Init(AssetRef<Sprite> sprite, ButtonType buttonType, int timesToShow,
                      const std::function<void()>& onClick, Handle<IKidLock> kidLock) {
  _image->SetSprite(std::move(sprite));
  for (std::size_t i = 0; i < _buttonLabels.size(); ++i) {
    // Labels stand in the order of ButtonType: TryNow is 1, so only the second label stays active.
    _buttonLabels[i]->SetActive(i == static_cast<std::size_t>(buttonType));
  }
  _kidLock = kidLock;
  _shouldShowPromo = [timesToShow] {
    const SettingsStore& settings = SettingsStore::Current();
    // With timesToShow at 3, stored counts of 0, 1 and 2 pass and 3 does not. A stored version
    // other than the running one passes whatever the count.
    return settings.GetString(VERSION_KEY) != Platform::appVersion() || settings.GetInt(TIMES_SHOWN_KEY) < timesToShow;
  };
  if (onClick) {
    for (const Handle<UIButton>& button : _downloadButtons) button->onClick().Subscribe(tracker(), onClick);
  }
}

bool PromoPopup::ShowIfNeededNonStatic(std::function<void(std::function<void()>)> setAccessGranted) {
  if (!_shouldShowPromo) {
    Log::Error("Promo popup `PromoPopup` is trying to show before being initialized");
    return false;
  }
  if (!_shouldShowPromo()) return false;
  // Tested before anything is stored, so a missing picture uses up no showing.
  if (!_image->sprite()) {
    Log::Error("Sprite was not set for `PromoPopup`! Skipping showing it.");
    return false;
  }
  SettingsStore& settings = SettingsStore::Current();
  const std::string version(Platform::appVersion());
  // The count belongs to the stored version: under another version the old count is dropped and
  // this showing becomes number 1.
  const int timesShown = settings.GetString(VERSION_KEY) == version ? OneMore(settings.GetCount(TIMES_SHOWN_KEY)) : 1;
  settings.SetString(VERSION_KEY, version);
  settings.SetInt(TIMES_SHOWN_KEY, timesShown);
  // The image name is taken now and held by value, so the event does not need this popup when it
  // is sent.
  WhenAnalyticsUsable(lifetime(),
                      [image = imageName()] { Analytics::instance().LogEvent("PromoPopup_Show", {{"image", image}}); });

  const PopupRef<bool> popup = ToPopup();
  PopupManager::Instance()->ShowPopupNewSystem(popup);
  popup->finalResultFuture().Subscribe(
      [self = Handle(this), setAccessGranted = std::move(setAccessGranted)](bool isAccepted) {
        if (isAccepted && self) self->OnAccepted(setAccessGranted);
      });
  return true;
}

// The caller's gate goes before the custom action, and that before the kid lock's gate. The custom
// action replaces the store page, so it is not handed openStore.
void PromoPopup::OnAccepted(const std::function<void(std::function<void()>)>& setAccessGranted) {
  auto openStore = [self = Handle(this)] {
    if (self) self->OpenStore();
  };
  if (setAccessGranted) return setAccessGranted(std::move(openStore));
  // Runs a copy, so the action can clear or replace the shared slot while it runs.
  if (const std::function<void()> custom = customClickAction()) return custom();
  AskGate(_kidLock, std::move(openStore));
}

void PromoPopup::OpenStore() const {
  // Logged before the address is looked up, so a click counts even when there is no page to open.
  Analytics::instance().LogEvent("PromoPopup_Click", {{"image", imageName()}});
  if (const std::string address = OperatorSetting("storePage"); !address.empty()) {
    Platform::Current().OpenAddress(address);
  }
}

std::string PromoPopup::imageName() const { return _image->sprite() ? _image->sprite()->path() : "-"; }

PopupRef<bool> PromoPopup::ToPopup() {
  const Handle self(this);
  return YesNoPopup({
      .debugName = "PromoPopup",
      .showHide = _tweenShow,
      .no = {_closeButton, _background},
      .yes = _downloadButtons,
      .onShow = [self] { self->entity().SetActive(true); },
      .onClosed =
          [self] {
            if (self) self->entity().SetActive(false);
          },
  });
}

}  // namespace Brimvale
