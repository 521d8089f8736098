#pragma once

#include "engine/content/content_check.h"

namespace Vozira {

/// What a finger's ray meets must belong to an object: every collider of the game scene and of every template of an
/// object that is on has a forwarder that some object's holder, on it or above it, collects. Otherwise a tap there is
/// lost.
class TouchRules final : public ContentRule {
 public:
  std::vector<std::string> Check(Content& content) const override;
};

}  // namespace Vozira
