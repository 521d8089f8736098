#pragma once

#include "engine/content/content_check.h"

namespace Vozira {

/// What action lists and timed surfaces must keep to, since a load runs some lists again: it must not spawn a second
/// object, turn a toggle's part the wrong way, or wait for ever; and a change of the day must not take a child's toy.
class ReplayRules final : public ContentRule {
 public:
  std::vector<std::string> Check(Content& content) const override;
};

}  // namespace Vozira
