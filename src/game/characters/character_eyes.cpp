/*
 * Shows one of two eye entities at a time, either held by SetEyesState or switched in turn by a
 * blinking task.
 */
#include "game/characters/character_eyes.h"

#include "core/random.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"

namespace Vozira {
namespace {

constexpr float kMinOpenSeconds = 1;
constexpr float kMaxOpenSeconds = 6;
constexpr float kMinClosedSeconds = 0.1f;
constexpr float kMaxClosedSeconds = 0.25f;

}  // namespace

void CharacterEyes::Describe(Fields& fields) {
  fields.Add("_opened", _opened).Required();
  fields.Add("_closed", _closed).Required();
}

void CharacterEyes::SetEyesState(CharacterEyesState state) {
  // Blinking left running would soon flip eyes that are meant to be held.
  _blinking.Cancel();
  if (state == CharacterEyesState::Auto) {
    _blinking.Start(_opened->lifetime(), SimulateBlinking());
  } else {
    OpenEyes(state == CharacterEyesState::Opened);
  }
}

Task<> CharacterEyes::SimulateBlinking() {
  while (true) {
    // The flip comes before the wait, so open eyes shut at once for 0.1 to 0.25 seconds, then open
    // for 1 to 6.
    OpenEyes(!_areOpen);
    co_await Delay(_areOpen ? Random::Range(kMinOpenSeconds, kMaxOpenSeconds)
                            : Random::Range(kMinClosedSeconds, kMaxClosedSeconds));
  }
}

void CharacterEyes::OpenEyes(bool opened) {
  _areOpen = opened;
  _opened->SetActive(opened);
  _closed->SetActive(!opened);
}

}  // namespace Vozira
