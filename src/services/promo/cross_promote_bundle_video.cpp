/*
 * Runs the full-screen promo from pick to end. LoadAd picks, SetFinishAction says whom to tell,
 * and InitAd fills the picture, icon and title and starts the wait for the close button. Either
 * button then hides everything and runs the completed action, while a player error hides
 * everything and runs the failed one.
 */
#include "services/promo/cross_promote_bundle_video.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/scene/game_time.h"
#include "services/contracts/operator_settings.h"
#include "services/parents/kid_lock.h"

namespace Brimvale {

void CrossPromoteBundleVideo::Describe(Fields& fields) {
  fields.Add("m_Background", m_Background).Required();
  fields.Add("m_Icon", m_Icon).Required();
  fields.Add("m_AppName", m_AppName).Required();
  fields.Add("m_CloseButton", m_CloseButton).Required();
  fields.Add("m_ImagePanel", m_ImagePanel).Required();
  fields.Add("m_VideoPanel", m_VideoPanel).Required();
  fields.Add("m_Player", m_Player).Required();
  fields.Add("_closeButton", _closeButton).Required();
  fields.Add("_storeButton", _storeButton).Required();
}

void CrossPromoteBundleVideo::OnCreate() {
  InstanceSceneBehaviour::OnCreate();
  _closeButton->onClick().Subscribe(tracker(), [this] { OnButtonCloseAd(); });
  _storeButton->onClick().Subscribe(tracker(), [this] { OnButtonOpenStore(); });
  tracker().Track(m_Player->loopPointReached().Subscribe([this] { OnVideoComplete(); }));
  tracker().Track(m_Player->errorReceived().Subscribe([this](const std::string&) { OnVideoError(); }));
}

bool CrossPromoteBundleVideo::LoadAd() {
  const Handle<CrossPromoteAddDataProvider> provider = CrossPromoteAddDataProvider::Instance();
  // Replaces the last pick even when there is nothing new, and leaves `_onScreen` alone, so a
  // promo already showing keeps its own address.
  m_Data = provider ? provider->GetAddData() : None;
  return m_Data.isSome();
}

void CrossPromoteBundleVideo::SetFinishAction(std::function<void()> completed, std::function<void()> failed) {
  m_CompleteAction = std::move(completed);
  m_FailedAction = std::move(failed);
}

void CrossPromoteBundleVideo::InitAd() {
  if (!m_Data) return Log::Error("The full-screen promo was shown before one was picked.");
  _onScreen = m_Data;
  m_Background->SetSprite(m_Data->Image);
  m_Icon->SetSprite(m_Data->Icon);
  m_AppName->ReTranslateWithKey(m_Data->Title);
  m_ImagePanel->SetActive(true);
  // Hidden again for each showing, so that every promo makes the player wait the full delay.
  m_CloseButton->SetActive(false);
  _closeDelay.Start(lifetime(), ShowCloseButtonAfter(kCloseButtonDelaySeconds));
}

Task<> CrossPromoteBundleVideo::ShowCloseButtonAfter(float delay) {
  Log::Debug(FormatText("Delay: {0}", delay));
  // Adds up frame times, so at a steady 0.02 seconds a frame the button comes after about 250
  // frames, and it does not come while game time stands still.
  for (float waited = 0; waited < delay; waited += Time::deltaTime()) co_await Yield();
  m_CloseButton->SetActive(true);
}

void CrossPromoteBundleVideo::OnButtonCloseAd() { Complete(); }

void CrossPromoteBundleVideo::OnButtonOpenStore() {
  // The promo's own address wins, an empty one means the store page, and no promo on screen gives
  // an empty address.
  const std::string address = !_onScreen ? "" : _onScreen->Url.empty() ? OperatorSetting("storePage") : _onScreen->Url;
  OpenAddressBehindGate(KidLock::Instance(), address);
  // The promo ends right after the gate is asked, without waiting for its answer.
  Complete();
}

void CrossPromoteBundleVideo::OnVideoComplete() {
  m_VideoPanel->SetActive(false);
  m_ImagePanel->SetActive(true);
}

void CrossPromoteBundleVideo::OnVideoError() {
  SetInitialState();
  // The member is emptied before the call, so the action runs once and may itself set new actions
  // for another showing.
  if (auto failed = std::exchange(m_FailedAction, {})) failed();
}

void CrossPromoteBundleVideo::SetInitialState() {
  // Without this the pending wait would bring the close button back over a promo that is already
  // hidden.
  _closeDelay.Cancel();
  m_VideoPanel->SetActive(false);
  m_ImagePanel->SetActive(false);
  m_CloseButton->SetActive(false);
}

void CrossPromoteBundleVideo::Complete() {
  // Hides first, so the action already finds the promo off the screen.
  SetInitialState();
  if (auto completed = std::exchange(m_CompleteAction, {})) completed();
}

}  // namespace Brimvale
