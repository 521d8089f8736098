#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/min_max.h"
#include "core/subject.h"
#include "engine/content/template.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "services/contracts/kid_lock.h"
#include "services/shell/back_manager.h"
#include "toolkit/tween/sway_tween_manager_v2.h"
#include "toolkit/ui/rich_text_link_handler.h"
#include "toolkit/ui/ui_button.h"

namespace Brimvale {

enum class SubscriptionPagePopupType { None, ToS, FAQ, PrivacyPolicy };

/// What a page may ask of the controller that shows it.
class IPopupController {
 public:
  /// Opens another page over this one, which comes back when that one closes.
  virtual void ChainShowNewPopup(SubscriptionPagePopupType type) = 0;

 protected:
  ~IPopupController() = default;
};

/// How a page is built for one showing.
struct PageArgs {
  IPopupController* controller = nullptr;
  float relativeAspectRatio = 0;  ///< 0 for a 4:3 screen, 1 for one of 2.33:1 or longer.
  Handle<IKidLock> kidLock;
  std::function<void()> onCompletePopup;
  std::function<void()> onSkipPopup;  ///< Its close button runs this first.
};

/// A full-screen legal page that scrolls, slides in with its timeline and closes with its button.
class SubscriptionPagePopup : public Component {
 public:
  /// A button of the page that opens another page over it.
  struct ChainedPage {
    Handle<UIButton> _button;
    SubscriptionPagePopupType _page = SubscriptionPagePopupType::None;

    void Describe(Fields& fields);
  };

  void Describe(Fields& fields) override;
  virtual SubscriptionPagePopupType GetPopupType() const { return SubscriptionPagePopupType::None; }
  /// Wires the page; `onClose` is how it asks to be closed.
  virtual void Initialize(const PageArgs& args, std::function<void()> onClose);
  /// Forgets what `Initialize` wired.
  virtual void DeletePopup() {}
  /// What its close button does. The back key does the same.
  void Close() const {
    if (_close) _close();
  }

  SwayTweenManagerV2& showHide() const { return *_showHide; }
  /// Lays the content out and scrolls to the top.
  void Reset();

 protected:
  /// Keeps the top of the view where it was in the content, after a box of the page has opened or closed.
  void OnVisibilityChanged();
  /// Every link of these labels asks the gate, until the page goes.
  void OpenLinksBehindGate(const std::vector<Handle<RichTextLinkHandler>>& links, Handle<IKidLock> kidLock);
  static void SetFontSizes(const std::vector<Handle<Text>>& labels, float size);

 private:
  Handle<UIButton> _closeButton;
  Handle<ScrollView> _scroll;
  Handle<SwayTweenManagerV2> _showHide;  ///< Forwards shows the page, backwards hides it.
  std::vector<ChainedPage> _chainedPages;
  std::function<void()> _close;
};

/// The dim behind the pages. A tap on it closes the page on top.
class PopupBackgroundFade final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  Future<> Show() { return Fade(true); }
  Future<> Hide() { return Fade(false); }
  IRxObservable<> onCloseEvent() const { return _onCloseEvent; }

 private:
  Future<> Fade(bool isShown);

  Handle<UIButton> _button;
  Handle<SwayTweenManagerV2> _fade;
  Subject<> _onCloseEvent;
};

/// Shows the legal pages one stack at a time; a request made while a page is open waits until every page has closed.
class SubscriptionPagePopupController final : public Component {
 public:
  /// The controller's runtime side, which the services hand to whoever opens a page.
  class Init final : public IPopupController, public std::enable_shared_from_this<Init> {
   public:
    Init(SubscriptionPagePopupController& backing, Handle<IKidLock> kidLock);
    ~Init() { _popupOpenTracker.Dispose(); }

    void ShowPopup(SubscriptionPagePopupType type, std::function<void()> onComplete = {},
                   std::function<void()> onSkipped = {});
    void ChainShowNewPopup(SubscriptionPagePopupType type) override;
    float relativeAspectRatio() const { return _currentRelativeAspectRatio; }

   private:
    /// A page that waits for its turn.
    struct Request {
      SubscriptionPagePopupType type;
      std::function<void()> onComplete;
      std::function<void()> onSkipped;
    };

    void TakeNextRequest();
    void Open(const Request& request);
    void PlayShow(Handle<SubscriptionPagePopup> page);
    void OnCloseButtonPressed();
    /// The page on screen holds the one entry of the back key, which closes it as its close button does.
    void HoldBackKey();
    void ReleaseBackKey();

    Handle<SubscriptionPagePopupController> _backing;
    Handle<IKidLock> _kidLock;
    float _currentRelativeAspectRatio = 0;
    std::vector<AssetRef<Template>> _possiblePopups;
    Handle<SubscriptionPagePopup> _currentPopup;
    std::vector<Handle<SubscriptionPagePopup>> _savedPopups;  ///< Covered pages, the last covered last.
    std::deque<Request> _waiting;
    bool _isBusy = false;     ///< A stack of pages is open.
    bool _isInPlace = false;  ///< The page on screen has come in, and takes a close.
    std::shared_ptr<BackEntity> _back;
    DisposableTracker _popupOpenTracker;
  };

  void Describe(Fields& fields) override;
  std::shared_ptr<Init> Initialize(Handle<IKidLock> kidLock);

 private:
  Handle<Entity> _popupRoot;
  Handle<PopupBackgroundFade> _background;
  std::vector<AssetRef<Template>> _possiblePopupsHorizontal;
  std::vector<AssetRef<Template>> _possiblePopupsVertical;
  MinMaxFloat _minMaxAspectRatio{1.3333f, 2.3333f};  ///< Long side over short side.
};

}  // namespace Brimvale
