// What a load had to refuse of a save, told by what it logged.
#pragma once

#include "core/callback_list.h"
#include "core/log.h"
#include "core/log_topic.h"

namespace Vozira {

/// Hears the errors that are logged while a saved house is restored. Each record reports its own faults, so an error
/// is the one sign that something of the save was refused or lost; then the save is kept aside for whoever looks into
/// it, before the next save writes over it. What is logged about another file, such as the settings or the drawing
/// board's picture, or about the disk, is no fault of the save. It watches only its own thread, and must not live
/// across a wait.
class RefusalWatch {
 public:
  RefusalWatch();
  RefusalWatch(const RefusalWatch&) = delete;
  RefusalWatch& operator=(const RefusalWatch&) = delete;
  ~RefusalWatch();

  /// Sets the save aside if anything was refused so far.
  void KeepTheSaveIfRefused() const;

 private:
  Log::ScopedTopic _topic;
  bool _hasHeardARefusal = false;
  CallbackToken _error;
  CallbackToken _exception;
};

}  // namespace Vozira
