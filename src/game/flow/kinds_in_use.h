#pragma once

#include "engine/content/content_check.h"

namespace Vozira {

/// That every kind of object, property, state, requirement, condition and action that content can name stands
/// somewhere in the house, so that none is built and then forgotten. A few can only be made by code; they are listed
/// with the reason.
class KindsInUse final : public ContentRule {
 public:
  std::vector<std::string> Check(Content& content) const override;
};

}  // namespace Vozira
