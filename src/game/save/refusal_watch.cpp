#include "game/save/refusal_watch.h"

#include "core/log.h"
#include "game/save/game_play_saving.h"

namespace Vozira {

RefusalWatch::RefusalWatch()
    : _error(Log::errorEvent().Add([this](const std::string&) { _hasHeardARefusal = true; })),
      _exception(Log::exceptionEvent().Add([this](const std::exception&) { _hasHeardARefusal = true; })) {}

RefusalWatch::~RefusalWatch() {
  Log::errorEvent().Remove(_error);
  Log::exceptionEvent().Remove(_exception);
}

void RefusalWatch::KeepTheSaveIfRefused() const {
  if (_hasHeardARefusal) GamePlaySaving::SetAside();
}

}  // namespace Vozira
