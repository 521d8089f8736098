#pragma once

#include <string>

#include "core/namespaces.h"

namespace Brimvale {

/// The payload of a notification that has nothing to say but that it happened.
struct Unit {
  bool operator==(const Unit&) const = default;
  std::string ToString() const { return "()"; }
};

}  // namespace Brimvale
