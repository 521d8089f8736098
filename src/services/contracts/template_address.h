#pragma once

#include <compare>
#include <string>

#include "core/equality.h"

namespace Brimvale {

/// The address of a piece of content in the bundles, such as "things/cup.json".
struct TemplateAddress {
  std::string v;

  auto operator<=>(const TemplateAddress&) const = default;
  std::size_t Hash() const { return HashOf(v); }
  std::string ToString() const { return "TemplateAddress(" + v + ")"; }
};

}  // namespace Brimvale
