// The popups that the game's menu opens.
#pragma once

#include <functional>

#include "core/future.h"

namespace Brimvale {

/// Offers a promoted place in the house.
class IPromoPopup {
 public:
  /// What accepting it does. An empty action takes the last one back.
  virtual void SetCustomAction(std::function<void()> action) = 0;
  /// Shows itself if it is due.
  virtual void ShowIfNeededNonStatic() = 0;

 protected:
  ~IPromoPopup() = default;
};

/// Asks whether the saved house is to be wiped.
class IResetDialog {
 public:
  virtual Future<bool> Ask() = 0;

 protected:
  ~IResetDialog() = default;
};

}  // namespace Brimvale
