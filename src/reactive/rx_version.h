#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "core/namespaces.h"

namespace Quillkit {

/// How often a reactive value has changed.
struct RxVersion {
  std::uint64_t version = 0;

  RxVersion next() const { return {version + 1}; }
  RxVersion& operator++() { return *this = next(); }
  bool operator==(const RxVersion&) const = default;

  std::string AsString() const { return std::to_string(version); }
  std::string ToString() const { return "RxVersion(" + AsString() + ")"; }
};

}  // namespace Quillkit

/// The hash of a 64-bit count folded to 32 bits, so that it is the same on every platform.
template <>
struct std::hash<Quillkit::RxVersion> {
  std::size_t operator()(const Quillkit::RxVersion& rxVersion) const {
    const std::uint64_t count = rxVersion.version;
    return static_cast<std::uint32_t>(count ^ (count >> 32));
  }
};
