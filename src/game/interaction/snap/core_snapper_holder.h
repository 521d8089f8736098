#pragma once

#include "game/interaction/snap/snapper_holder_base.h"

namespace Vozira {

/// Base of a holder that keeps its entries in a core of its own and leaves the drawing of what it holds to others: a
/// doll's head, whose pieces sit where their fit puts them, or a machine's place on a doll for its part on a line.
class CoreSnapperHolder : public ICustomSnapperHolder {
 public:
  std::span<const HolderSnapType> GetSnapTypes() const override { return core().GetSnapTypes(); }
  TriggerForwarder* specificTriggerForwarder() const override { return nullptr; }
  IRxVal<SharedList<SnappedState>> currentlySnapped() const override { return core().currentlySnapped(); }
  IRxObservable2<SnappedState> onSnap() const override { return core().onSnap(); }

  void Sort(bool) override {}
  float Depth(int) const override { return 0; }
  void UpdateSortingPosition(Vector2) override {}
  std::vector<ObjectInit*> GetAllRelatedObjects() const override { return {&GetInit()}; }
  IObjectGroup& FindRootIObjectGroup() override { return *this; }

 protected:
  virtual const SnapperHolderBase& core() const = 0;
};

}  // namespace Vozira
