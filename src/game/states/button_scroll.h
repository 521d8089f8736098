#pragma once

#include <memory>
#include <vector>

#include "core/duration.h"
#include "game/objects/capabilities/devices.h"
#include "game/objects/forwarders.h"
#include "game/objects/serialized_interactable.h"
#include "game/states/button_scroll_page.h"
#include "game/states/strip_surface.h"
#include "toolkit/tween/serialized_ease.h"
#include "toolkit/ui/ui_button.h"

namespace Engine {
class Canvas;
}

namespace Quillkit {
class TweenManager;
}

namespace Vozira {

/// Scrolls an object's content with two buttons. With pages it shows one at a time, in a ring. Without, the content is
/// a strip of surfaces that slides from stop to stop behind a window.
class ButtonScroll final : public ISerializedInteractable, public IFinishesForSave {
 public:
  /// The page or stop.
  struct SaveData final : ISerializedInteractableSaveData {
    SerializedPropertyType GetDataType() const override { return SerializedPropertyType::ButtonScroll; }
    void Serialize(RecordFields& fields) override;
    void ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const override;

    int index = 0;
  };

  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  PropertySaveDataPtr CreateSaveData() const override;
  /// A strip saved on its way is saved at its stop, with what it shows there settled as at the end of a slide.
  void FinishForSave() override;

  int pagesCount() const { return static_cast<int>(_pages.size()); }
  bool usePaging() const { return !_pages.empty(); }
  /// The stops of a strip.
  int stopsCount() const { return _positionsCount; }
  IRxVal<int> indexRx() const { return _indexRx; }
  int index() const { return _indexRx.value(); }
  /// Scrolls to that page or stop, or to the nearest that there is.
  void SetIndex(int index);

 private:
  /// Calls `show` with the share of the way, until it arrives or the tracker ends.
  std::shared_ptr<Quillkit::TweenManager> Slide(const ITracker& tracker, std::function<void(float)> show,
                                                std::function<void()> onArrival) const;

  void SetupPagingLogic();
  void MakeContentCopy();
  ButtonScrollPage& page(int index) const { return *_pages[static_cast<std::size_t>(index)]; }
  void SwitchPage(int from, int to, const ITracker& tracker);
  void FinishPageSwitch();
  Task<> UnlockButtonsLater();

  void SetupSingleScrollablePageLogic();
  void SlideToStop(int stop, const ITracker& tracker);
  /// What each shelf in the window shows, once the strip has stopped.
  void SettleAtStop(bool isImmediately) const;

  Handle<UIButton> _buttonPrevious;
  Handle<UIButton> _buttonNext;
  Handle<Canvas> _canvas;
  Handle<Transform> _scrollContent;
  Duration _switchDuration;
  SerializedEaseV2 _switchEase;
  Vector2 _deltaPosition{0, 0};  ///< From one stop to the next, or the way that a page leaves.
  TriggeredActionsWithTarget _onSwitchActionsPrevious;
  TriggeredActionsWithTarget _onSwitchActionsNext;
  RxRef<int> _indexRx{0};

  // Pages.
  std::vector<Handle<ButtonScrollPage>> _pages;
  StateToggleBool _isSwitching;
  Duration _disableButtonsForTimeAfterAndWhileSwitching;
  Handle<Transform> _contentCopy;  ///< Carries the page that is leaving.
  Handle<ButtonScrollPage> _leavingPage;
  Vector2 _restPosition{0, 0};
  RxRef<bool> _areButtonsLocked{false};
  TaskSlot _unlocking;

  // The strip.
  Handle<Transform> _mask;
  Vector2 _firstPosition{0, 0};
  int _positionsCount = 1;
  float _visibilityThreshold = 1;  ///< The edge of the window, in the mask's units.
  std::vector<std::unique_ptr<StripSurface>> _surfaces;
  std::weak_ptr<Quillkit::TweenManager> _sliding;
};

/// Lets content point at an object's scroller.
class ButtonScrollForwarder final : public CustomInteractableObjectForwarder<ButtonScroll> {};

}  // namespace Vozira
