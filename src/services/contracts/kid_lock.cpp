/*
 * Puts an action behind the parental gate by handing it over as the gate's delegate, so that the
 * gate decides when it runs.
 */
#include "services/contracts/kid_lock.h"

#include "core/log.h"
#include "engine/system/platform.h"

namespace Brimvale {

void AskGate(const Handle<IKidLock>& gate, std::function<void()> action) {
  if (!gate) return Log::Error("There is no parental gate, so access is refused.");
  // Set before the gate opens, so that the action is in place when the answer comes.
  gate->SetAccessGrantedDelegate(std::move(action));
  gate->InitLock();
}

void OpenAddressBehindGate(const Handle<IKidLock>& gate, std::string address, std::function<void()> onGranted) {
  AskGate(gate, [address = std::move(address), onGranted = std::move(onGranted)] {
    // Calling an empty std::function would throw, and the default argument is empty.
    if (onGranted) onGranted();
    if (!address.empty()) Platform::Current().OpenAddress(address);
  });
}

}  // namespace Brimvale
