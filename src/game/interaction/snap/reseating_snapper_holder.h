#pragma once

#include "game/interaction/snap/forwarding_snapper_holder.h"

namespace Vozira {

/// Base of a device that seats a doll on its own holder in a pose that the device picks, and seats her again in
/// another pose when it changes its mind.
class ReseatingSnapperHolder : public ForwardingSnapperHolder {
 public:
  void SnapSomethingOnIt(const HolderData& holderData, bool isImmediately, CanSnap proof) override;
  void UnSnap_FromSnapperOnly(ICustomSnapper& snapper) override;

 protected:
  /// Seats what sits there again with `pose`. The holder's entry, and so its conditions, stay as they are, so that
  /// this does not come back as another change. A doll that the pose has no way to seat gets off, and lands.
  void Reseat(const HolderSnapType& pose);

 private:
  bool _isReseating = false;
};

}  // namespace Vozira
