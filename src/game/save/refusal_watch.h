// What a load had to refuse of a save, told by what it logged.
#pragma once

#include "core/callback_list.h"

namespace Vozira {

/// Hears the errors that are logged while a saved house is restored. Each record reports its own faults, so an error
/// is the one sign that something of the save was refused or lost; then the save is kept aside for whoever looks into
/// it, before the next save writes over it.
class RefusalWatch {
 public:
  RefusalWatch();
  RefusalWatch(const RefusalWatch&) = delete;
  RefusalWatch& operator=(const RefusalWatch&) = delete;
  ~RefusalWatch();

  /// Sets the save aside if anything was refused so far.
  void KeepTheSaveIfRefused() const;

 private:
  bool _hasHeardARefusal = false;
  CallbackToken _error;
  CallbackToken _exception;
};

}  // namespace Vozira
