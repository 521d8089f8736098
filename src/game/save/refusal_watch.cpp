/*
 * Holds a log topic for its lifetime and raises a flag, never lowered, when an error is logged
 * under it; the save is set aside only when `KeepTheSaveIfRefused` is called, not on destruction.
 */
#include "game/save/refusal_watch.h"

#include "engine/system/file_system.h"
#include "game/save/game_play_saving.h"

namespace Vozira {
namespace {

constexpr std::string_view kTopic = "the saved house";

bool IsAboutTheSave() { return Log::Topic() == kTopic; }

}  // namespace

RefusalWatch::RefusalWatch()
    : _topic(kTopic),
      _error(Log::errorEvent().Add([this](const std::string&) { _hasHeardARefusal |= IsAboutTheSave(); })),
      _exception(Log::exceptionEvent().Add([this](const std::exception& exception) {
        _hasHeardARefusal |= IsAboutTheSave() && !dynamic_cast<const FileError*>(&exception);
      })) {}

// Both callbacks hold `this`, so they have to go before the object does.
RefusalWatch::~RefusalWatch() {
  Log::errorEvent().Remove(_error);
  Log::exceptionEvent().Remove(_exception);
}

void RefusalWatch::KeepTheSaveIfRefused() const {
  if (_hasHeardARefusal) GamePlaySaving::SetAside();
}

}  // namespace Vozira
