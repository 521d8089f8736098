/*
 * Keeps the last logged message, so that an identical repeat is dropped.
 */
#include "core/failure_notice.h"

#include "core/log.h"

namespace Brimvale {

void FailureNotice::Failed(std::string_view message) {
  if (message == _told) return;
  // Stored before logging, so a listener that fails alike stays quiet.
  _told = message;
  Log::Error(message);
}

}  // namespace Brimvale
