#pragma once

#include "engine/scene/component.h"

namespace Vozira {

/// A tool for building rooms: it presses the outlines of the floors below it between two heights.
class FloorFixer final : public Component {
 public:
  void Describe(Fields& fields) override;
  void Run() const;

 private:
  Handle<Transform> _topClamp;     ///< Optional, and it wins where both apply.
  Handle<Transform> _bottomClamp;  ///< Optional.
};

}  // namespace Vozira
