/*
 * Shows legal pages one at a time over a shared dim, with a queue for requests and a stack for
 * pages covered by another. `ShowPopup` queues a request, `Open` instantiates the matching
 * template and `PlayShow` slides it in; closing slides it out, then brings back the covered page
 * or takes the next request. `_isBusy` keeps the queue waiting while a stack is open, and
 * `_isInPlace` lets a page be closed only once it has arrived. The pages themselves keep their
 * scroll position through layout changes and send their links through the gate.
 */
#include "services/parents/legal_pages.h"

#include <algorithm>
#include <array>

#include "core/enum_names.h"
#include "core/log.h"
#include "core/math.h"
#include "engine/content/fields.h"
#include "engine/system/platform.h"
#include "engine/ui/layout.h"
#include "services/parents/faq_page.h"
#include "services/parents/links_library.h"
#include "services/parents/privacy_page.h"
#include "services/parents/terms_page.h"
#include "services/shell/gui_elements_manager.h"
#include "toolkit/tween/tween_manager.h"

namespace Brimvale {
namespace {

// A page is recognised by the component on its template, so nothing has to be instantiated to find
// it. `None` matches no template.
bool IsPageOf(const Template& page, SubscriptionPagePopupType type) {
  switch (type) {
    case SubscriptionPagePopupType::PrivacyPolicy: return page.HasComponent<PopupPrivacyPolicy>();
    case SubscriptionPagePopupType::ToS: return page.HasComponent<PopupToS>();
    case SubscriptionPagePopupType::FAQ: return page.HasComponent<PopupFAQ>();
    case SubscriptionPagePopupType::None: return false;
  }
  return false;
}

/// The main screen's buttons, which a wide screen shows beside a page and above its dim.
constexpr std::array kMainScreenButtons{"MoreAppsIcon", "GrownUpsIcon", "IntroPrivacyPolicy", "MoreAppsBanner"};

/// They step aside while a stack of pages is open, as they do for a popup.
void HoldMainScreenButtonsAway(bool isAway) {
  // The manager may be absent, and then there is nothing to move aside.
  const Handle<GuiElementsManager> elements = GuiElementsManager::Instance();
  if (!elements) return;
  for (const char* key : kMainScreenButtons) elements->SetElementStatus(key, "Page", isAway);
}

}  // namespace

void SubscriptionPagePopup::ChainedPage::Describe(Fields& fields) {
  fields.Add("_button", _button).Required();
  fields.Add("_page", _page)
      .Required()
      .Must([](auto page) { return page != SubscriptionPagePopupType::None; }, "name a page");
}

void SubscriptionPagePopup::Describe(Fields& fields) {
  fields.Add("_closeButton", _closeButton).Required();
  fields.Add("_scroll", _scroll);
  fields.Add("_showHide", _showHide).Required();
  fields.Add("_chainedPages", _chainedPages);
}

void SubscriptionPagePopup::Initialize(const PageArgs& args, std::function<void()> onClose) {
  // The skip action runs before the controller is told to close, while the page still exists.
  _close = [onSkip = args.onSkipPopup, onClose = std::move(onClose)] {
    if (onSkip) onSkip();
    onClose();
  };
  _closeButton->Apply(UIButton::Data::OnClick([this] { Close(); }), tracker());
  if (!args.controller) return;
  for (const ChainedPage& chained : _chainedPages) {
    // The controller is a raw pointer here. It stays valid because the `onClose` that `Open`
    // passes in, kept in `_close`, owns a share of it for as long as the page lives.
    chained._button->Apply(UIButton::Data::OnClick([controller = args.controller, page = chained._page] {
                             controller->ChainShowNewPopup(page);
                           }),
                           tracker());
  }
}

void SubscriptionPagePopup::Reset() {
  if (!_scroll) return;
  // The scroll position is a fraction of the content's height, so the height has to be settled
  // before it is set. 1 is the top.
  RebuildLayoutNow(entity());
  _scroll->SetNormalizedPosition(UiAxis::Vertical, 1);
}

void SubscriptionPagePopup::OnVisibilityChanged() {
  if (!_scroll) return;
  // These are read before the rebuild, since afterwards the old height and the offset that went
  // with it are lost.
  const float view = _scroll->viewport().size().y;
  const float before = _scroll->content().size().y;
  const float position = Clamp01(_scroll->NormalizedPosition(UiAxis::Vertical));
  // A box sizes itself to its content and the column then places it, so one pass leaves the column stale.
  RebuildLayoutNow(entity());
  RebuildLayoutNow(entity());
  const float after = _scroll->content().size().y;
  // Content that fits the view has no scroll range, and the division below would be by zero or
  // less.
  if (after <= view) return _scroll->SetNormalizedPosition(UiAxis::Vertical, 1);
  // Turns the old fraction into a distance from the top and that into a fraction of the new range.
  // With a view of 1000, content growing from 3000 to 5000 and a position of 0.75, the distance is
  // 2000 * 0.25 = 500, which is 500 / 4000 = 0.125 of the new range, so the position becomes
  // 0.875.
  const float fromTop = std::max(before - view, 0.f) * (1 - position) / (after - view);
  _scroll->SetNormalizedPosition(UiAxis::Vertical, Clamp01(1 - fromTop));
}

void SubscriptionPagePopup::OpenLinksBehindGate(const std::vector<Handle<RichTextLinkHandler>>& links,
                                                Handle<IKidLock> kidLock) {
  for (const Handle<RichTextLinkHandler>& handler : links) {
    // Tracked by the page, so the subscriptions end with it.
    tracker().Track(
        handler->onLinkClicked().Subscribe([kidLock](const std::string& id) { OpenLinkBehindGate(kidLock, id); }));
  }
}

void SubscriptionPagePopup::SetFontSizes(const std::vector<Handle<Text>>& labels, float size) {
  for (const Handle<Text>& label : labels) label->SetFontSize(size);
}

void PopupBackgroundFade::Describe(Fields& fields) {
  fields.Add("_button", _button).Required();
  fields.Add("_fade", _fade).Required();
}

void PopupBackgroundFade::OnCreate() {
  _button->onClick().Subscribe(tracker(), [this](Unit) { _onCloseEvent.Push(); });
  _fade->manager().stopAndResetToStart();
  _button->entity().SetActive(false);
}

// From where the dim stands, so that it stays when one page opens another.
Future<> PopupBackgroundFade::Fade(bool isShown) {
  // The dim is switched on before it fades in and off only after it has faded out, or neither fade
  // would be seen.
  if (isShown) _button->entity().SetActive(true);
  TweenManager& manager = _fade->manager();
  const Future<> faded = manager.RunOver();
  manager.resume(isShown);
  if (!isShown) {
    faded.Subscribe([button = Handle(_button->entity())] {
      if (button) button->SetActive(false);
    });
  }
  return faded;
}

void SubscriptionPagePopupController::Describe(Fields& fields) {
  fields.Add("_popupRoot", _popupRoot).Required();
  fields.Add("_background", _background).Required();
  fields.Add("_possiblePopupsHorizontal", _possiblePopupsHorizontal);
  fields.Add("_possiblePopupsVertical", _possiblePopupsVertical);
  fields.Add("_minMaxAspectRatio", _minMaxAspectRatio);
}

std::shared_ptr<SubscriptionPagePopupController::Init> SubscriptionPagePopupController::Initialize(
    Handle<IKidLock> kidLock) {
  // Has to be a shared pointer, because `Init` hands out shares of itself with `shared_from_this`.
  return std::make_shared<Init>(*this, kidLock);
}

SubscriptionPagePopupController::Init::Init(SubscriptionPagePopupController& backing, Handle<IKidLock> kidLock)
    : _backing(backing), _kidLock(kidLock) {
  const glm::vec2 screen = Platform::Current().screen().size();
  // Long side over short side, so turning the device does not change it. With the default limits,
  // 1920 by 1080 gives 1.778 and a relative ratio of about 0.44; ratios outside the limits are
  // clamped to 0 or 1.
  const float ratio = std::max(screen.x, screen.y) / std::min(screen.x, screen.y);
  _currentRelativeAspectRatio = Clamp01(backing._minMaxAspectRatio.InverseLerp(ratio));
  // The choice between the two sets is made once, here. A square screen takes the vertical one.
  _possiblePopups = screen.y < screen.x ? backing._possiblePopupsHorizontal : backing._possiblePopupsVertical;
}

void SubscriptionPagePopupController::Init::ShowPopup(SubscriptionPagePopupType type, std::function<void()> onComplete,
                                                      std::function<void()> onSkipped) {
  _waiting.push_back({type, std::move(onComplete), std::move(onSkipped)});
  // When nothing is open the page is created within this call.
  if (!_isBusy) TakeNextRequest();
}

void SubscriptionPagePopupController::Init::TakeNextRequest() {
  // A request whose page is not found leaves `_isBusy` unset, so the loop goes on to the next one.
  // The first page that opens ends it.
  while (!_waiting.empty() && !_isBusy) {
    const Request request = std::move(_waiting.front());
    _waiting.pop_front();
    Open(request);
  }
}

void SubscriptionPagePopupController::Init::Open(const Request& request) {
  const auto found = std::ranges::find_if(
      _possiblePopups, [&](const AssetRef<Template>& page) { return IsPageOf(*page, request.type); });
  if (found == _possiblePopups.end()) {
    if (_savedPopups.empty()) HoldMainScreenButtonsAway(false);
    return Log::Error(FormatText("Popup for type {} not found", EnumName(request.type)));
  }
  _isBusy = true;
  HoldMainScreenButtonsAway(true);
  Entity& instance = (*found)->Instantiate(*_backing->_popupRoot);
  const Handle<SubscriptionPagePopup> page(instance.RequireComponent<SubscriptionPagePopup>());
  page->Initialize({.controller = this,
                    .relativeAspectRatio = _currentRelativeAspectRatio,
                    .kidLock = _kidLock,
                    .onCompletePopup = request.onComplete,
                    .onSkipPopup = request.onSkipped},
                   [self = shared_from_this()] { self->OnCloseButtonPressed(); });
  PlayShow(page);
}

// Serves new pages and covered ones that return. Both are scrolled to the top by `Reset`, so a
// returning page does not keep its old place.
void SubscriptionPagePopupController::Init::PlayShow(Handle<SubscriptionPagePopup> page) {
  _currentPopup = page;
  HoldBackKey();
  page->entity().SetActive(true);
  page->Reset();
  _backing->_background->Show();
  PlayToEnd(page->showHide().manager()).Subscribe([self = shared_from_this(), page] {
    // A chained button can replace the page while it is still sliding in; the late end of that
    // slide must not mark another page as in place.
    if (!page || self->_currentPopup != page) return;
    self->_isInPlace = true;
    self->_popupOpenTracker.Track(
        self->_backing->_background->onCloseEvent().Subscribe([weak = self->weak_from_this()] {
          if (const auto alive = weak.lock()) alive->OnCloseButtonPressed();
        }));
  });
}

void SubscriptionPagePopupController::Init::OnCloseButtonPressed() {
  if (!std::exchange(_isInPlace, false)) return;  // It is still coming in, or already leaving.
  const Handle<SubscriptionPagePopup> page = std::exchange(_currentPopup, nullptr);
  if (!page) return;
  // Taps on the dim stop counting until the next page is in place.
  _popupOpenTracker.Dispose();
  _backing->_background->Hide();
  PlayToEnd(page->showHide().manager(), false).Subscribe([self = shared_from_this(), page] {
    if (page) {
      page->DeletePopup();
      page->entity().Destroy();
    }
    // A covered page comes back before any queued request is served, and `_isBusy` stays set
    // meanwhile.
    if (!self->_savedPopups.empty()) {
      const Handle<SubscriptionPagePopup> covered = self->_savedPopups.back();
      self->_savedPopups.pop_back();
      if (covered) return self->PlayShow(covered);
    }
    self->ReleaseBackKey();
    self->_isBusy = false;
    // Comes before the next request, as `Open` moves the buttons aside again. The other way round
    // they would return over the new page.
    HoldMainScreenButtonsAway(false);
    self->TakeNextRequest();
  });
}

void SubscriptionPagePopupController::Init::HoldBackKey() {
  const Handle<BackManager> back = BackManager::Instance();
  if (!back) return;
  back->Unregister(_back);  // The page before, still leaving or covered, held it.
  // Weak for the same reason as the dim's subscription, since `_back` is a member. While a page
  // slides out `_currentPopup` is null, so the key is taken but does nothing.
  _back = back->Register(std::make_shared<BackEntity>([weak = weak_from_this()] {
    const auto self = weak.lock();
    if (self && self->_currentPopup) self->_currentPopup->Close();
  }));
}

void SubscriptionPagePopupController::Init::ReleaseBackKey() {
  if (const Handle<BackManager> back = BackManager::Instance(); back && _back) _back = back->Unregister(_back);
}

void SubscriptionPagePopupController::Init::ChainShowNewPopup(SubscriptionPagePopupType type) {
  // Refuses a close while the page makes way. A second chained tap finds no current page and
  // returns below. The dim is not hidden, so it stays between the two pages.
  _isInPlace = false;
  const Handle<SubscriptionPagePopup> page = std::exchange(_currentPopup, nullptr);
  if (!page) return;
  _popupOpenTracker.Dispose();
  _savedPopups.push_back(page);
  PlayToEnd(page->showHide().manager(), false).Subscribe([self = shared_from_this(), page, type] {
    if (page) page->entity().SetActive(false);
    self->_isBusy = false;
    // Goes ahead of requests already waiting: with FAQ queued, chaining ToS gives ToS, then FAQ.
    // ToS opens at once and FAQ waits until the whole stack has closed.
    self->_waiting.push_front({type, {}, {}});
    self->TakeNextRequest();
  });
}

}  // namespace Brimvale
