#pragma once

#include <string_view>

#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/serialized_interactable.h"

namespace Vozira {

/// Keeps an object in the middle of a pile from being pulled out by itself. The object must also be draggable, a
/// snapper and a holder.
class Stackable final : public ISerializedInteractable {
 public:
  static constexpr std::string_view kBlockerId = "DISABLED_WHEN_SNAPPED_AND_HOLDING_OBJECTS";

  void Describe(Fields& fields) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;

 private:
  bool IsInsideAPile(const SnapperData& snap, const SharedList<SnappedState>& load) const;
  void UpdateDragging(const Option<SnapperData>& snap, const SharedList<SnappedState>& load) const;

  Marker<SnapType> _specificSnapType;  ///< When set, only piles of this type count.
};

}  // namespace Vozira
