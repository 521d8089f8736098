#pragma once

#include "game/objects/capabilities/traits.h"
#include "game/objects/serialized_interactable.h"

namespace Vozira {

/// Gives its object a weight that scales can read.
class Weighable final : public ISerializedInteractable, public IWeighable {
 public:
  void Describe(Fields& fields) override;

  std::uint32_t GetWeight() const override { return _weight; }

 private:
  std::uint32_t _weight = 0;
};

}  // namespace Vozira
