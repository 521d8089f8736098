#pragma once

#include <set>
#include <string>

#include "engine/content/content_check.h"

namespace Vozira {

/// What can be spawned, by file, and of that what the house makes again: what furniture or data makes, and what a
/// thing makes that outlasts every bin or is itself made again. A gift box's toys are given once, so they are not.
struct HouseMakers {
  std::set<std::string> spawnables;
  std::set<std::string> madeAgain;

  static HouseMakers Read(Content& content);
};

/// What content must keep to so that no save loses an object: there is one game scene, its ids are unique, every
/// template of an object lies in a bundle that it requires, and the default house names only what exists.
class SaveRules final : public ContentRule {
 public:
  bool Claims(std::string_view path) const override;
  std::vector<std::string> Check(Content& content) const override;
};

}  // namespace Vozira
