#pragma once

#include "services/contracts/kid_lock.h"
#include "toolkit/ui/ui_button.h"

namespace Brimvale {

/// A seal that opens the maker's certification page, once a grown-up has answered the gate.
class PrivoSeal final : public Component {
 public:
  void Describe(Fields& fields) override;
  /// Wires the button for as long as the seal lasts.
  void Init(Handle<IKidLock> kidLock);

 private:
  Handle<UIButton> _button;
};

}  // namespace Brimvale
