#pragma once

#include <functional>
#include <string>

#include "engine/scene/handle.h"
#include "reactive/rx_val.h"

namespace Brimvale {

/// The parental gate. Both actions are forgotten whenever it is answered or dismissed.
class IKidLock {
 public:
  virtual void SetAccessGrantedDelegate(std::function<void()> del) = 0;
  virtual void SetAccessDeniedDelegate(std::function<void()> del) = 0;
  /// Opens the gate with a new question.
  virtual void InitLock() = 0;
  virtual IRxVal<bool> isVisibleRx() const = 0;

 protected:
  ~IKidLock() = default;
};

/// Runs `action` once a grown-up has answered the gate. Without a gate that is an error, and it never runs.
void AskGate(const Handle<IKidLock>& gate, std::function<void()> action);

/// The one way out of the app: asks the gate, runs `onGranted`, and shows the address in the user's own program.
/// An empty address opens nothing.
void OpenAddressBehindGate(const Handle<IKidLock>& gate, std::string address, std::function<void()> onGranted = {});

}  // namespace Brimvale
