/*
 * Switches a page on and off as its scroller changes pages. `Appearing` and `Disappearing` both go
 * through `ShowUnder`, which hangs the page under the given parent, and then start their own
 * actions. `Disappeared` ends the departure by deactivating the page.
 */
#include "game/states/button_scroll_page.h"

#include "engine/content/fields.h"

namespace Vozira {

void ButtonScrollPage::Describe(Fields& fields) {
  fields.Add("_onStartToAppear", _onStartToAppear);
  fields.Add("_onStartToDisappear", _onStartToDisappear);
  fields.Add("_isBecomingActive", _isBecomingActive);
}

void ButtonScrollPage::Init(IAudioManager& audio) const {
  _onStartToAppear.InitializeWithAudio(audio);
  _onStartToDisappear.InitializeWithAudio(audio);
}

void ButtonScrollPage::Appearing(Transform& parent, const PostLoadInitCommonArgs& commonArgs) {
  ShowUnder(parent, true);
  _onStartToAppear.Start(commonArgs);
}

void ButtonScrollPage::Disappearing(Transform& parent, const PostLoadInitCommonArgs& commonArgs) {
  ShowUnder(parent, false);
  _onStartToDisappear.Start(commonArgs);
}

void ButtonScrollPage::Disappeared(const PostLoadInitCommonArgs& commonArgs) {
  entity().SetActive(false);
  // Sets the toggle straight to its end state, because a transition that was still under way would
  // wait for updates.
  _isBecomingActive.SetInstant(false);
  _onStartToDisappear.Start(commonArgs, {.isImmediate = true});
}

// A leaving page is activated too, since it must stay visible while its parent carries it away.
// The local position is zeroed after the change of parent, so the page sits exactly at the new
// parent's origin.
void ButtonScrollPage::ShowUnder(Transform& parent, bool isBecomingActive) {
  entity().SetActive(true);
  transform().SetParent(&parent, KeepPose::Local);
  transform().SetLocalPosition({0, 0, 0});
  _isBecomingActive.DoTransitionManualUpdate(isBecomingActive);
}

}  // namespace Vozira
