/*
 * Runs the "More Apps" panel and the button that opens it. Both build themselves in Setup from
 * pictures in persistent storage, and do nothing there until the pictures they need can be loaded.
 * The panel slides in from the right and out again, holding a back entry while it is open, and its
 * cards open web addresses behind the parental gate. The two find each other through slots kept
 * for the running app, which are filled in OnCreate and cleared in OnDestroy.
 */
#include "services/promo/more_apps.h"

#include "core/app_local.h"
#include "core/string_exts.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "services/contracts/analytics.h"
#include "services/contracts/operator_settings.h"
#include "services/download/downloads.h"
#include "services/language/language_manager.h"
#include "services/shell/gui_elements_manager.h"
#include "services/sound/sound_manager.h"
#include "toolkit/tween/tween_adaptive.h"

namespace Brimvale {
namespace {

constexpr int kFramesBeforeSlide = 2;
constexpr float kSlideSeconds = 0.35f;
constexpr float kSlideSmoothOut = 0.2f;
constexpr float kSlideSmoothIn = 10;

// The list's measures, in the canvas's units.
constexpr float kCardHalfHeight = 165;
constexpr float kCardPitch = 330;  ///< From one card of the list to the next.
constexpr float kListBottomMargin = 40;
constexpr float kBelowTheList = 540;  ///< The footer and a margin under it.

/// The live panel and button of the running app.
struct MoreAppsInstances {
  Handle<MoreApps> panel;
  Handle<MoreAppsIcon> button;
};

AssetRef<Sprite> SpriteOf(const AssetRef<Texture>& texture) { return Sprite::Create(texture); }

/// The address as it stands if the server may have it opened, or none.
/// A card without a description key says nothing.
void ShowDescription(MoreAppsButton& card, const std::string& key) {
  if (!key.empty()) return card.m_Description->ReTranslateWithKey(key);
  // The translating part is switched off as well as the text emptied, so the template's own words
  // do not stay on the card.
  card.m_Description->SetEnabled(false);
  card.m_Description->entity().RequireComponent<Text>().SetText("");
}

Option<std::string> WebAddress(const std::string& address, std::string_view what) {
  if (IsWebAddress(address)) return address;
  // An empty address is simply absent and goes unlogged; only one that is filled in but not a web
  // address is an error.
  if (!address.empty()) Log::Error(FormatText("More Apps: {} is no http or https address, so it opens nothing.", what));
  return None;
}

}  // namespace

void MoreAppsButton::Describe(Fields& fields) {
  fields.Add("m_AppName", m_AppName).Required();
  fields.Add("m_Description", m_Description).Required();
  fields.Add("m_Icon", m_Icon).Required();
  fields.Add("m_FeaturedImage", m_FeaturedImage);
  fields.Add("m_Open", m_Open).Required();
  fields.Add("m_WatchVideo", m_WatchVideo).Required();
}

Handle<MoreApps> MoreApps::Instance() { return AppLocal<MoreAppsInstances>().panel; }

void MoreApps::Describe(Fields& fields) {
  fields.Add("m_Preloader", m_Preloader).Required();
  fields.Add("m_MainBanner", m_MainBanner).Required();
  fields.Add("m_BannerReference", m_BannerReference).Required();
  fields.Add("m_BannerParent", m_BannerParent).Required();
  fields.Add("m_Footer", m_Footer).Required();
  fields.Add("m_ScrollContent", m_ScrollContent).Required();
  fields.Add("m_RateButton", m_RateButton).Required();
  fields.Add("m_WebsiteButton", m_WebsiteButton).Required();
}

void MoreApps::OnCreate() { AppLocal<MoreAppsInstances>().panel = Handle(this); }

void MoreApps::OnDestroy() {
  // Clears the slot only while it still holds this panel, so one destroyed late does not wipe out
  // its successor.
  if (Instance().get() == this) AppLocal<MoreAppsInstances>().panel = nullptr;
  // The back manager may be gone before the panel when the app shuts down.
  if (m_Back && BackManager::Instance()) m_Back = BackManager::Instance()->Unregister(m_Back);
}

void MoreApps::OnStart() {
  // Comes first, since ParkedPosition measures this panel.
  m_Dialog = &RectTransform::Of(Deref(entity().Find("Panel")));
  m_Dialog->transform().SetLocalPosition(ParkedPosition());
  m_Dialog->entity().SetActive(false);
  OnClick(*m_RateButton, [this] {
    Log::Info("MoreApps RateApp");
    // Read and checked at the click, because the info may arrive after the button is wired.
    if (const auto address = WebAddress(m_MoreAppsInfo.RateUrl, "The rate address")) {
      OpenAddressBehindGate(_kidLock, *address);
    }
  });
  OnClick(*m_WebsiteButton, [this] {
    Log::Info("MoreApps OpenWebsite");
    OpenAddressBehindGate(_kidLock, OperatorSetting("webSite"));
  });
  // The close button sounds by itself.
  if (const auto back = entity().Find("Panel/Sheet/Back"))
    OnClick(back->RequireComponent<UIButton>(), [this] { OnBack(); });
  Init();
}

// One panel width to the right of its open place: a panel 1920 wide waits at x 1920 and slides to
// 0.
Vector3 MoreApps::ParkedPosition() const { return {m_Dialog->size().x, 0, 0}; }

void MoreApps::OnClick(UIButton& button, std::function<void()> action) {
  button.onClick().Subscribe(tracker(), std::move(action));
}

void MoreApps::OpenStore() {
  Log::Info("MoreApps Open");
  // Cards not built yet are asked for again, but the panel opens at once with the preloader
  // showing; LayoutPass puts that away.
  if (!m_AppsLoaded) {
    m_Preloader->SetActive(true);
    Init();
  }
  ShowDialog(true);
}

void MoreApps::OnBackButton() {
  SoundManager::Instance()->CreateAudioElement("ButtonClick", transform());
  OnBack();
}

void MoreApps::OnBack() {
  Log::Info("MoreApps OnBack");
  ShowDialog(false);
}

void MoreApps::ShowDialog(bool value) {
  GuiElementsManager::Instance()->SetElementStatus("Dock", "MoreApps", value);
  // Set before the slide starts, since OnSlideFinished compares it with the direction of the slide
  // that ended.
  m_DialogOpened = value;
  if (value) {
    // Only opening switches the panel on here. Closing leaves it on, so the slide out can be seen,
    // and OnSlideFinished switches it off.
    m_Dialog->entity().SetActive(true);
    // A pass already waiting for the end of the frame serves this opening too.
    if (!_layoutPass.isRunning()) _layoutPass.Start(lifetime(), LayoutPass());
    BackManager& back = *BackManager::Instance();
    back.Unregister(m_Back);  // A panel still sliding out holds its entry.
    m_Back = back.Register(std::make_shared<BackEntity>([self = Handle(this)] { self->OnBack(); }));
  }
  TweenAdaptive& chain = TweenAdaptive::Begin(m_Dialog->entity()).DelayUpdateFrames(kFramesBeforeSlide);
  const Vector3 target = value ? Vector3{0, 0, 0} : ParkedPosition();
  chain.New<LocalPositionTA>().Set(target, kSlideSeconds).SmoothOut(kSlideSmoothOut).SmoothIn(kSlideSmoothIn);
  chain.FinishMethod([self = Handle(this), value] { self->OnSlideFinished(value); }).Go();
}

void MoreApps::OnSlideFinished(bool isOpen) {
  // If the panel is reopened during its 0.35-second slide out, the end of that slide may still
  // arrive with `isOpen` false. The panel is wanted again by then, so it must stay on and keep its
  // new back entry.
  if (isOpen || m_DialogOpened) return;
  m_Dialog->entity().SetActive(false);
  m_Back = BackManager::Instance()->Unregister(m_Back);
}

Task<> MoreApps::LayoutPass() {
  // By the end of the frame the cards built during it have their positions, which the sizes below
  // are worked out from.
  co_await Yield(Phase::EndOfFrame);
  const auto& cards = m_BannerParent->entity().children();
  if (cards.empty()) co_return;
  const float lastY = RectTransform::Of(*cards.back()).anchoredPosition().y;
  // Positions run downwards from 0, so the last card's y is negative. With two cards the last is
  // at -495, which gives 165 + 495 + 40 = 700.
  const float height = kCardHalfHeight - lastY + kListBottomMargin;
  m_BannerParent->SetSize(UiAxis::Vertical, height);
  m_Footer->SetAnchoredPosition({0, m_BannerParent->anchoredPosition().y - height});
  // The scroll area also covers what lies above the list and the footer below it. With the list at
  // y -300 and 700 high, the footer goes to -1000 and the content is 700 + 300 + 540 = 1540 high.
  m_ScrollContent->SetSize(UiAxis::Vertical, height - m_BannerParent->anchoredPosition().y + kBelowTheList);
  m_Preloader->SetActive(false);
}

void MoreApps::Setup() {
  // The cards are built once. A second run would clone them again and give the main banner's
  // buttons a second set of handlers.
  if (m_AppsLoaded) return;
  const std::string folder = GetPersistentPath();
  const Option<AssetRef<Texture>> picture = LoadPersistentImage(folder, "Main.png");
  const Option<AssetRef<Texture>> icon = LoadPersistentImage(folder, "MainIcon.png");
  std::vector<AssetRef<Texture>> pictures;
  for (const MoreAppsOtherApps& app : m_MoreAppsInfo.AppList.GetOrElse({})) {
    const Option<AssetRef<Texture>> found = LoadPersistentImage(folder, app.Name + ".png");
    // One missing picture puts off the whole list, and nothing has been built yet, so a later call
    // can start over.
    if (!found) return;
    pictures.push_back(*found);
  }
  if (!picture || !icon) return;

  // The texts go in before the cards, whose descriptions are looked up by key. A failure here
  // throws before any card exists and leaves `m_AppsLoaded` false.
  if (!LanguageManager::Instance()->Load_JsonFile(ConvertFromURL(m_MoreAppsInfo.Languages), false)) {
    throw Exception("More Apps: the reply's texts do not parse.");
  }
  SetupMainGame(*picture, *icon);
  const std::vector<MoreAppsOtherApps> apps = m_MoreAppsInfo.AppList.GetOrElse({});
  // The pictures were gathered in the order of the list, so one index serves both.
  for (std::size_t index = 0; index < apps.size(); ++index) SetupSecondaryGames(apps[index], pictures[index]);
  m_AppsLoaded = true;
  _layoutPass.Start(lifetime(), LayoutPass());  // Cards that come after the panel opened need placing too.
}

void MoreApps::SetupMainGame(const AssetRef<Texture>& picture, const AssetRef<Texture>& icon) {
  MoreAppsButton& card = *m_MainBanner;
  // Not every card has a large picture; the field is the one that Describe does not require.
  if (card.m_FeaturedImage) card.m_FeaturedImage->SetSprite(SpriteOf(picture));
  card.m_Icon->SetSprite(SpriteOf(icon));
  card.m_AppName->SetText(m_MoreAppsInfo.MainBannerAppName);
  ShowDescription(card, m_MoreAppsInfo.MainBannerAppDescriptionKey);
  const std::string& name = m_MoreAppsInfo.MainBannerAppName;
  SetButtonEvent(*card.m_Open, m_MoreAppsInfo.MainBannerClickUrl, name);
  SetButtonEvent(card.m_Icon->entity().RequireComponent<UIButton>(), m_MoreAppsInfo.MainBannerClickUrl, name);
  SetVideoButtonEvent(*card.m_WatchVideo, m_MoreAppsInfo.MainBannerVideoUrl, name);
}

void MoreApps::SetupSecondaryGames(const MoreAppsOtherApps& app, const AssetRef<Texture>& picture) {
  Entity& entry = Clone(*m_BannerReference, {.parent = &m_BannerParent->entity(), .active = true, .name = app.Name});
  // The count already includes the template and the new card, so the first card gets place 0 and y
  // -165, the second place 1 and y -495.
  const auto place = static_cast<float>(m_BannerParent->entity().children().size() - 2);  // Below the template too.
  RectTransform::Of(entry).SetAnchoredPosition({0, -kCardHalfHeight - place * kCardPitch});
  MoreAppsButton& card = entry.RequireComponent<MoreAppsButton>();
  card.m_Icon->SetSprite(SpriteOf(picture));
  card.m_AppName->SetText(app.Name);
  ShowDescription(card, app.DescriptionKey);
  // SetVideoButtonEvent gives no handler for an empty id, so the button is hidden rather than left
  // dead.
  card.m_WatchVideo->entity().SetActive(!app.VideoUrl.empty());
  SetButtonEvent(*card.m_Open, app.ClickUrl, app.Name);
  SetButtonEvent(card.m_Icon->entity().RequireComponent<UIButton>(), app.ClickUrl, app.Name);
  SetVideoButtonEvent(*card.m_WatchVideo, app.VideoUrl, app.Name);
}

void MoreApps::SetButtonEvent(UIButton& button, const std::string& address, const std::string& appName) {
  const Option<std::string> checked = WebAddress(address, "The store address of " + appName);
  // A refused address leaves the button without a handler, so pressing it opens nothing and logs
  // no event.
  if (!checked) return;
  OnClick(button, [this, address = *checked, appName] {
    // The event is handed to the gate as a callback instead of being logged by the click itself.
    OpenAddressBehindGate(_kidLock, address, [appName] { Analytics::instance().LogEvent("MA_Click_" + appName); });
  });
}

void MoreApps::SetVideoButtonEvent(UIButton& button, const std::string& videoId, const std::string& appName) {
  const std::string prefix = OperatorSetting("videoWatchPrefix");
  if (videoId.empty() || prefix.empty()) return;
  // The id is encoded so that it stays one value within the address: "a&b" becomes "a%26b". The
  // check then covers the finished address, prefix included.
  const Option<std::string> address = WebAddress(prefix + PercentEncode(videoId), "The video address");
  if (!address) return;
  OnClick(button, [this, address = *address, appName] {
    OpenAddressBehindGate(_kidLock, address, [appName] { Analytics::instance().LogEvent("MA_Watch_" + appName); });
  });
}

Handle<MoreAppsIcon> MoreAppsIcon::Instance() { return AppLocal<MoreAppsInstances>().button; }

void MoreAppsIcon::Describe(Fields& fields) {
  fields.Add("m_Sprite", m_Sprite).Required();
  fields.Add("_button", _button).Required();
}

void MoreAppsIcon::OnCreate() { AppLocal<MoreAppsInstances>().button = Handle(this); }

void MoreAppsIcon::OnDestroy() {
  // As with the panel, a newer button's slot is left alone.
  if (Instance().get() == this) AppLocal<MoreAppsInstances>().button = nullptr;
}

void MoreAppsIcon::OnStart() {
  // Hidden before the sync starts, so that a Setup which follows has the last word and can show
  // the button.
  SetGuiObjects(false);
  _button->onClick().Subscribe(tracker(), [this] { OpenStore(); });
  StartSync();
}

void MoreAppsIcon::OpenStore() {
  SoundManager::Instance()->CreateAudioElement("ButtonClick", transform());
  Analytics::instance().LogEvent("MA_Open");
  // The sound and the event come even when there is no panel to open.
  if (const Handle<MoreApps> panel = MoreApps::Instance()) panel->OpenStore();
}

void MoreAppsIcon::SetGuiObjects(bool visible) {
  // The status is the opposite of `visible`: showing the button sets "Creator" to false.
  GuiElementsManager::Instance()->SetElementStatus("MoreAppsIcon", "Creator", !visible);
}

void MoreAppsIcon::Setup() {
  const Option<AssetRef<Texture>> picture = LoadPersistentImage(GetPersistentPath(), "Icon.png");
  // Without its picture the button stays hidden, as OnStart left it.
  if (!picture) return;
  SetGuiObjects(true);
  m_Sprite->SetSprite(SpriteOf(*picture));
  // Follows the sprite, since the native size is that of the picture just set.
  m_Sprite->SetNativeSize();
}

}  // namespace Brimvale
