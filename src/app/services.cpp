/*
 * Builds the game's services when the Services component is created, and keeps a table of services
 * by type. OnCreate runs the steps in a fixed order, as later ones use what earlier ones leave:
 * the kid lock is handed along, BuildLegalPages fills _pages, and GreetFirstLaunch may fill
 * _promoPopup, which HandOverToGame passes on. Build can give null; a step that calls into what it
 * built checks for that first, so the steps after it still run.
 */
#include "app/services.h"

#include "engine/content/fields.h"
#include "game/flow/zododidud_preloader.h"
#include "services/ads/ads_manager.h"
#include "services/assets/bundle_cache.h"
#include "services/assets/resources.h"
#include "services/console/console_entrance.h"
#include "services/language/language_manager.h"
#include "services/parents/intro_privacy_policy_button.h"
#include "services/parents/intro_privacy_popup.h"
#include "services/parents/kid_lock.h"
#include "services/parents/main_menu_buttons.h"
#include "services/parents/privo_seal.h"
#include "services/parents/rate_and_review_manager.h"
#include "services/popups/popup_manager.h"
#include "services/promo/cross_promo_manager.h"
#include "services/promo/cross_promote_bundle_video.h"
#include "services/promo/more_apps.h"
#include "services/promo/more_apps_banner.h"
#include "services/promo/promo_popup.h"
#include "services/shell/back_window.h"
#include "services/shell/fader.h"
#include "services/shell/gui_elements_manager.h"
#include "services/shell/loader.h"
#include "services/shell/splash_screen.h"
#include "services/shell/state_manager.h"
#include "services/sound/sound_manager.h"
#include "services/telemetry/analytics_manager.h"
#include "services/telemetry/init_remote_config.h"

namespace Brimvale {
namespace {

constexpr float kTopLeftIndent = 90;  ///< Clear of a phone's notch.
constexpr const char* kPromoPopupSprite = "Builder-Generated/ZiboPromoPopup";
constexpr int kPromoPopupTimesToShow = 2;  ///< For each version of the game.

std::string TextOf(const Component& service) {
  return FormatText("{} ({})", service.name(), ShortTypeName(typeid(service)));
}

}  // namespace

// The steps of OnCreate dereference the two parents, the screen edge and the camera without a null
// check, and rely on these fields being required.
void Services::Describe(Fields& fields) {
  fields.Add("m_GuiParent", m_GuiParent).Required();
  fields.Add("m_SystemParent", m_SystemParent).Required();
  fields.Add("uiCameraSpaceParent", uiCameraSpaceParent).Required();
  fields.Add("_mainScreenTopLeftEdge", _mainScreenTopLeftEdge).Required();
  fields.Add("_uiCamera", _uiCamera).Required();
}

void Services::OnCreate() {
  InstanceSceneBehaviour::OnCreate();
  BundleCache::StartInitialize();
  IndentTopLeftCorner();
  const auto attribution = std::make_shared<AttributionManager>();
  BuildGuiBasics();
  KidLock* kidLock = Build<KidLock>("KidLock", *m_GuiParent);
  // Must precede the privacy policy button and GreetFirstLaunch, which both take _pages.
  BuildLegalPages(kidLock);
  // Must precede GreetFirstLaunch, which shows the privacy popup only if there is a popup manager.
  PopupManager* popups = BuildPopupManager();
  BuildParentsArea(kidLock, popups);
  if (auto* button = Build<IntroPrivacyPolicyButton>("IntroPrivacyPolicyButton", *m_GuiParent)) {
    button->Initialize(_pages);
  }
  BuildTelemetry();
  Build<CrossPromoteBundleVideo>("CrossPromoteAdBundle", *m_GuiParent);
  StartAds(attribution);
  if (auto* banner = Build<MoreAppsBanner>("MoreAppsBanner", *m_GuiParent))
    banner->Initialize(Handle<IKidLock>(kidLock));
  BuildMoreApps(kidLock);
  if (auto* seal = Build<PrivoSeal>("PrivoSeal", *m_GuiParent)) seal->Init(Handle<IKidLock>(kidLock));
  Build<RateAndReviewManager>("RateAndReview", *m_SystemParent);
  BuildShell();
  Build<ConsoleEntrance>("DevConsole", *m_SystemParent);
  // Runs after BuildShell, so that the legal pages are also moved above the loader and the splash
  // screen, which are children of the same parent.
  GreetFirstLaunch(kidLock);
  HandOverToGame();
}

void Services::IndentTopLeftCorner() {
  // Sets the left offset and keeps the vertical one: {10, 5} becomes {90, 5}. The value replaces
  // the old one, so running this again would not indent further.
  _mainScreenTopLeftEdge->SetOffsetMin({kTopLeftIndent, _mainScreenTopLeftEdge->offsetMin().y});
}

void Services::BuildGuiBasics() {
  Build<GuiElementsManager>("GuiElementsManager", *m_SystemParent);
  Build<LanguageManager>("LanguageManager", *m_SystemParent);
}

PopupManager* Services::BuildPopupManager() {
  auto* popups = Build<PopupManager>("PopupManager", *m_GuiParent);
  if (popups) popups->maybeCameraScreenSpaceParent = uiCameraSpaceParent;
  return popups;
}

void Services::BuildParentsArea(KidLock* kidLock, PopupManager* popups) {
  // Without a popup manager there is no button for the grown-ups, since its setup takes the
  // manager by reference.
  if (!popups) return;
  MainMenuButtons::SetupGrownUpsButton(*_mainScreenTopLeftEdge, entity(), *popups, mainScreenVisibleRx,
                                       Handle<IKidLock>(kidLock));
}

void Services::BuildLegalPages(KidLock* kidLock) {
  SubscriptionPagePopupController* controller =
      Build<SubscriptionPagePopupController>("SubscriptionPopupController", *m_GuiParent);
  // _pages and _pageController then stay as they were, and GreetFirstLaunch skips the reordering.
  if (!controller) return;
  _pageController = controller;
  _pages = controller->Initialize(Handle<IKidLock>(kidLock));
}

void Services::GreetFirstLaunch(KidLock* kidLock) {
  // The privacy popup and the promo exclude each other. The promo is built once the privacy popup
  // has been shown, but also on a first launch without a popup manager. In the privacy branch
  // _promoPopup is not set, and the preloader receives it like that.
  if (!IntroPrivacyPopup::wasShown() && PopupManager::Instance()) {
    if (auto* popup = Build<IntroPrivacyPopup>("IntroPrivacyPopup", *m_GuiParent)) popup->Show(_pages, {});
  } else if (auto* promo = Build<PromoPopup>("PromoPopup", *m_GuiParent)) {
    promo->Init(LoadResource<Sprite>(kPromoPopupSprite), PromoPopup::ButtonType::TryNow, kPromoPopupTimesToShow, {},
                Handle<IKidLock>(kidLock));
    _promoPopup = Handle<IPromoPopup>(promo);
  }
  if (_pageController) {  // Pages cover every service but the gate, which puts itself on top when it starts.
    // Among siblings the last is drawn on top. With 12 children the pages move to index 11.
    _pageController->entity().SetSiblingIndex(static_cast<int>(m_GuiParent->children().size()) - 1);
  }
}

void Services::BuildTelemetry() {
  Build<AnalyticsManager>("AnalyticsManager", *m_SystemParent);
  Build<InitRemoteConfig>("RemoteConfig", *m_SystemParent);
}

void Services::StartAds(std::shared_ptr<IAttributionReporter> attribution) {
  // The network is added before Initialize and outside the try, so a failure here is not caught
  // below.
  AddCrossPromoNetwork(AdVendors::Current());
  try {
    AdsManager::Initialize(std::make_shared<InterstitialAdsProviderNoOp>(), std::move(attribution));
  } catch (const std::exception& failure) {
    Log::Exception(failure);  // The game starts without ads.
  }
}

void Services::BuildMoreApps(KidLock* kidLock) {
  Build<MoreAppsIcon>("MoreAppsIcon", *m_GuiParent);
  if (auto* panel = Build<MoreApps>("MoreApps", *m_GuiParent)) panel->SetKidLock(Handle<IKidLock>(kidLock));
}

void Services::BuildShell() {
  Build<BackWindow>("BackPanel", *m_GuiParent);
  Build<BackManager>("BackManager", *m_SystemParent);
  Build<Loader>("Loader", *m_GuiParent);
  Build<SplashScreen>("SplashScreen", *m_GuiParent);
  Build<StateManager>("State", *m_SystemParent);
  if (auto* fader = Build<Fader>("Fader", *m_SystemParent)) fader->Init(*_uiCamera);
  Build<SoundManager>("SoundManager", *m_SystemParent);
}

void Services::HandOverToGame() {
  // The last step, because it hands over the promo popup that GreetFirstLaunch may have set, along
  // with the camera, the parent and the main screen's visibility.
  if (auto* preloader = Build<Vozira::ZododidudPreloader>("ZododidudPreloader", *m_SystemParent)) {
    preloader->Init({.uiCamera = _uiCamera,
                     .guiParent = m_GuiParent,
                     .mainScreenVisibleRx = mainScreenVisibleRx,
                     .promoPopup = _promoPopup});
  }
}

// Gives null if no template of that name is found. Without a parent the new entity goes under this
// component's own.
Entity* Services::InstantiateResource(const std::string& templateName, Entity* parent) {
  const auto found = LoadResource<Template>(templateName);
  return found ? &found->Instantiate(parent ? *parent : entity()) : nullptr;
}

void Services::AddObject(Component* service) {
  if (!service) return Log::Error("Services object null ");
  // The key is the service's dynamic type, so there is one entry per concrete class, even when the
  // caller holds a base pointer. A second service of the same class takes over the entry and is
  // logged; the first is not destroyed, only no longer listed.
  const bool isNew = m_Objects.insert_or_assign(typeid(*service), service).second;
  if (!isNew) Log::Error("Services object duplicate " + TextOf(*service));
}

void Services::DestroyObject(Component& service, bool andSceneEntity) {
  // The entry is looked up by type, not by address. If there is none, the error is logged and the
  // service is left alive. It is removed before the destruction below, so the table does not keep
  // a pointer to a dead service.
  if (m_Objects.erase(typeid(service)) == 0) return Log::Error("Services object not found " + TextOf(service));
  // Takes the whole entity at once, with its other components and children; otherwise only the
  // component goes and the entity stays.
  if (andSceneEntity) return service.entity().DestroyNow();
  service.Destroy();
}

}  // namespace Brimvale
