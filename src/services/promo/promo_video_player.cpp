/*
 * Sends a click on the play button to the operator's address behind the gate; both the gate and
 * the address are looked up at each click, not when the component is created.
 */
#include "services/promo/promo_video_player.h"

#include "engine/content/fields.h"
#include "services/contracts/operator_settings.h"
#include "services/parents/kid_lock.h"

namespace Brimvale {

void PromoVideoPlayer::Describe(Fields& fields) { fields.Add("_playButton", _playButton).Required(); }

void PromoVideoPlayer::OnCreate() {
  _playButton->onClick().Subscribe(tracker(),
                                   [] { OpenAddressBehindGate(KidLock::Instance(), OperatorSetting("promoVideo")); });
}

void PromoVideoPlayer::Play() const { _errorReceived.Push("This game plays no video."); }

}  // namespace Brimvale
