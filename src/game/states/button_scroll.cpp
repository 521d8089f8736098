/*
 * Moves content by two buttons, either between separate pages or along one strip with a fixed
 * number of stops. Both ways share one index: clicks and a loaded save only set it, and the
 * movement follows from subscriptions to it. Pages wrap around, and a switch slides the new page
 * in on the content while the old one leaves on a copy of it. A strip ends at its first and last
 * stop, and its surfaces are shown and settled as it slides. `PostLoad` chooses the way once,
 * after `Initialize` has prepared the actions.
 */
#include "game/states/button_scroll.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "engine/ui/canvas.h"
#include "game/objects/object_resolver.h"
#include "game/world/game_camera.h"
#include "reactive/observable_ops.h"
#include "toolkit/tween/tween_manager.h"
#include "toolkit/tween/tweener.h"

namespace Vozira {
namespace {

Option<UIButton::StateOverride> DisabledIf(bool isDisabled) {
  return isDisabled ? Some(UIButton::StateOverride::Disabled) : Option<UIButton::StateOverride>();
}

void Wire(UIButton& button, const ITracker& tracker, UIButton::StateVal state, std::function<void()> onClick) {
  button.Apply(UIButton::Data::OnClick(std::move(onClick), std::move(state)), tracker);
}

}  // namespace

void ButtonScroll::SaveData::Serialize(RecordFields& fields) { fields.Add("i", index); }

void ButtonScroll::SaveData::ApplyTo(CustomInteractableInit& object, const RestoreContext&) const {
  // Nothing is restored on an object without this property. An index past the end, as when there
  // are fewer pages now, is clamped by `SetIndex`.
  if (auto* scroll = object.GetPropertyForRecord<ButtonScroll>()) scroll->SetIndex(index);
}

void ButtonScroll::Describe(Fields& fields) {
  fields.Add("_buttonPrevious", _buttonPrevious).Required();
  fields.Add("_buttonNext", _buttonNext).Required();
  fields.Add("_canvas", _canvas).Required();
  fields.Add("_scrollContent", _scrollContent).Required();
  fields.Add("_switchDuration", _switchDuration);
  fields.Add("_switchEase", _switchEase);
  fields.Add("_deltaPosition", _deltaPosition);
  fields.Add("_onSwitchActionsPrevious", _onSwitchActionsPrevious);
  fields.Add("_onSwitchActionsNext", _onSwitchActionsNext);
  fields.Add("_pages", _pages);
  fields.Add("_isSwitching", _isSwitching);
  fields.Add("_disableButtonsForTimeAfterAndWhileSwitching", _disableButtonsForTimeAfterAndWhileSwitching);
  // `SetupSingleScrollablePageLogic` dereferences the mask for each surface of the strip, while
  // paging does not use it.
  fields.Add("_mask", _mask).Must([this](const auto& mask) { return mask || usePaging(); }, "be given for a strip");
  fields.Add("_firstPosition", _firstPosition);
  // Keeps the upper bound in `SetIndex` from falling below 0, which `std::clamp` does not allow.
  fields.Add("_positionsCount", _positionsCount).Positive();
  fields.Add("_visibilityThreshold", _visibilityThreshold);
}

void ButtonScroll::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  _onSwitchActionsPrevious.Initialize(init);
  _onSwitchActionsNext.Initialize(init);
  _canvas->SetCamera(&init.initParameters().gameCamera.MainCamera());
}

void ButtonScroll::PostLoad(const PostLoadInitCommonArgs&) {
  const auto runOnClick = [this](const UIButton& button, const TriggeredActionsWithTarget& actions) {
    // The callback holds its own copy of the actions, so they must be initialized before this.
    button.onClick().Subscribe(GetInit().tracker(),
                               [this, actions] { actions.Start(GetInit().transform(), commonArgs()); });
  };
  runOnClick(*_buttonPrevious, _onSwitchActionsPrevious);
  runOnClick(*_buttonNext, _onSwitchActionsNext);
  usePaging() ? SetupPagingLogic() : SetupSingleScrollablePageLogic();
}

PropertySaveDataPtr ButtonScroll::CreateSaveData() const {
  auto record = std::make_shared<SaveData>();
  // The index changes on the click, so in the middle of a slide this is already the place where
  // the slide will end.
  record->index = index();
  return record;
}

void ButtonScroll::SetIndex(int index) {
  // With 5 stops, 7 becomes 4 and -1 becomes 0.
  _indexRx.Set(std::clamp(index, 0, (usePaging() ? pagesCount() : _positionsCount) - 1));
}

std::shared_ptr<Quillkit::TweenManager> ButtonScroll::Slide(const ITracker& tracker, std::function<void(float)> show,
                                                            std::function<void()> onArrival) const {
  auto slide = managed(tweenFloat(0, 1, _switchEase.ease(), _switchDuration.totalSeconds(), std::move(show)), tracker);
  slide->addOnEndCallback([onArrival = std::move(onArrival)](TweenManager::Event) { onArrival(); }).play();
  return slide;
}

void ButtonScroll::SetupPagingLogic() {
  const ITracker& tracker = GetInit().tracker();
  // Without a positive duration the buttons stay usable during a switch, so another one can begin
  // before it ends.
  const bool locks = _disableButtonsForTimeAfterAndWhileSwitching.totalSeconds() > 0;
  const UIButton::StateVal state = _areButtonsLocked.Map([locks](bool locked) { return DisabledIf(locks && locked); });
  // Adding the count first keeps the remainder from being negative: of 5 pages, 0 goes back to 4.
  Wire(*_buttonPrevious, tracker, state, [this] { SetIndex((index() + pagesCount() - 1) % pagesCount()); });
  Wire(*_buttonNext, tracker, state, [this] { SetIndex((index() + 1) % pagesCount()); });

  MakeContentCopy();
  // Taken before anything slides, since every later switch measures its path from here.
  _restPosition = Vector2(_scrollContent->localPosition());
  for (const Handle<ButtonScrollPage>& each : _pages) {
    each->Init(GetInit().audio());
    each->Disappeared(commonArgs());
  }
  _scrollContent->entity().SetActive(true);
  // The first page, which may come from a save, appears in place without a slide.
  page(index()).Appearing(*_scrollContent, commonArgs());
  ObservableOps::Changes(indexRx()).SubscribeWithSubTracker(
      tracker, [this](std::pair<int, int> change, const ITracker& untilNextChange) {
        SwitchPage(change.first, change.second, untilNextChange);
      });
}

void ButtonScroll::MakeContentCopy() {
  Entity& content = _scrollContent->entity();
  Entity& copy = Clone(content, {.parent = content.parent()});
  // The copy only carries the leaving page, so the pages cloned along with the content are
  // removed, inactive ones too.
  for (const auto* each : copy.GetComponentsInChildren<ButtonScrollPage>(Inactive::Include))
    each->entity().DestroyNow();
  copy.SetActive(false);
  _contentCopy = copy.transform();
}

void ButtonScroll::SwitchPage(int from, int to, const ITracker& tracker) {
  // An interrupted switch may not have reached its end. Its page must be told that it has
  // disappeared before `_leavingPage` is overwritten.
  if (_leavingPage) FinishPageSwitch();
  // Must follow `FinishPageSwitch`, which starts this delay; otherwise the buttons could be
  // unlocked in the middle of the new switch.
  _unlocking.Cancel();
  _contentCopy->entity().SetActive(true);
  page(to).Appearing(*_scrollContent, commonArgs());
  _leavingPage = page(from);
  _leavingPage->Disappearing(*_contentCopy, commonArgs());
  _isSwitching.DoTransition(true, GetInit().tracker());
  _areButtonsLocked.Set(true);

  // Takes the shorter way around. Of 5 pages, 0 to 4 is 4 steps forwards, more than 2, so it goes
  // backwards, and 4 to 0 is 1 step forwards. With two pages the distance is 1 either way, which
  // is not more than 1, so both buttons move forwards.
  const bool isBackwards = (to - from + pagesCount()) % pagesCount() > pagesCount() / 2;
  const Vector2 travel = isBackwards ? -_deltaPosition : _deltaPosition;
  const auto show = [this, travel](float share) {
    _scrollContent->SetLocalPosition({Lerp(_restPosition - travel, _restPosition, share), 0});
    _contentCopy->SetLocalPosition({Lerp(_restPosition, _restPosition + travel, share), 0});
  };
  // Places both contents before the tween's first step; until then the new page would lie at rest
  // and the copy where the last switch left it.
  show(0);
  Slide(tracker, show, [this] { FinishPageSwitch(); });
}

void ButtonScroll::FinishPageSwitch() {
  // Needs a leaving page. The exchange empties the field, which tells `SwitchPage` that no switch
  // is left to finish.
  std::exchange(_leavingPage, {})->Disappeared(commonArgs());
  _isSwitching.DoTransition(false, GetInit().tracker());
  // The buttons stay locked after arrival until this delay is over.
  _unlocking.Start(lifetime(), UnlockButtonsLater());
}

Task<> ButtonScroll::UnlockButtonsLater() {
  co_await Delay(std::max(_disableButtonsForTimeAfterAndWhileSwitching.totalSeconds(), 0.f));
  _areButtonsLocked.Set(false);
}

void ButtonScroll::SetupSingleScrollablePageLogic() {
  const ITracker& tracker = GetInit().tracker();
  // Unlike pages, a strip does not wrap, so each button is disabled at its own end; with a single
  // stop both are.
  const auto disabledAt = [this](int end) { return _indexRx.Map([end](int stop) { return DisabledIf(stop == end); }); };
  Wire(*_buttonPrevious, tracker, disabledAt(0), [this] { SetIndex(index() - 1); });
  Wire(*_buttonNext, tracker, disabledAt(_positionsCount - 1), [this] { SetIndex(index() + 1); });

  for (auto* holder : _scrollContent->entity().GetComponentsInChildren<InteractableObjectHolder>()) {
    // Children that have no object known to the resolver, or whose object is not a surface, just
    // move along with the strip.
    const ObjectInit* object = commonArgs().resolver.TryGetObjectInit(Handle(*holder));
    if (auto* surface = object ? object->GetProperty<ISurface>() : nullptr) {
      _surfaces.push_back(std::make_unique<StripSurface>(*surface, *_mask, tracker));
    }
  }
  // From where the strip is placed, also to the stop of a save, so that a load settles what that stop shows.
  _indexRx.SubscribeWithSubTracker(
      tracker, [this](int stop, const ITracker& untilNextStop) { SlideToStop(stop, untilNextStop); });
}

void ButtonScroll::SlideToStop(int stop, const ITracker& tracker) {
  // Starts from where the strip is now, so a click during a slide turns it without a jump.
  const Vector3 start = _scrollContent->localPosition();
  // With a first position of 0 and a step of -3 in x, stop 2 lies at -6.
  const Vector3 target(_firstPosition + _deltaPosition * static_cast<float>(stop), 0);
  const auto show = [this, start, target](float share) {
    _scrollContent->SetLocalPosition(Lerp(start, target, share));
    const Bounds window{Vector3(0), Vector3(_visibilityThreshold)};
    // Checked at each step of the slide, so a surface can also be shown while it only passes
    // through the window.
    for (const auto& surface : _surfaces) surface->ShowIfWithin(window);
  };
  _sliding = Slide(tracker, show, [this] { SettleAtStop(false); });
}

void ButtonScroll::SettleAtStop(bool isImmediately) const {
  for (const auto& surface : _surfaces) surface->SettleIfVisible(isImmediately);
}

// Brings a running slide to its end at once, so that the strip and its surfaces agree with the
// index, which already names the stop ahead. Only `SlideToStop` sets `_sliding`, so with pages
// this does nothing.
void ButtonScroll::FinishForSave() {
  const std::shared_ptr<Quillkit::TweenManager> sliding = _sliding.lock();
  if (!sliding || !sliding->isPlaying()) return;
  sliding->stopAndResetToEnd();
  SettleAtStop(true);
}

}  // namespace Vozira
