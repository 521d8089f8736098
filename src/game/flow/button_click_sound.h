#pragma once

#include "engine/scene/component.h"

namespace Vozira {

/// Makes the UIButton beside it heard.
class ButtonClickSound final : public Component {
 public:
  void OnCreate() override;
};

}  // namespace Vozira
