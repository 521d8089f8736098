#pragma once

#include "engine/content/content_check.h"

namespace Vozira {

/// What content must keep to so that no save loses an object: there is one game scene, its ids are unique, every
/// template of an object lies in a bundle that it requires, and the default house names only what exists.
class SaveRules final : public ContentRule {
 public:
  bool Claims(std::string_view path) const override;
  std::vector<std::string> Check(Content& content) const override;
};

}  // namespace Vozira
