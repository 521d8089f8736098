#pragma once

#include <cstdint>
#include <string>

#include "core/option.h"

namespace Brimvale {

/// Configuration values by key. One of another kind than is asked for counts as missing.
class IRemoteValues {
 public:
  virtual ~IRemoteValues() = default;

  virtual Option<std::string> GetString(const std::string& key) const = 0;
  virtual Option<bool> GetBool(const std::string& key) const = 0;
  virtual Option<std::int64_t> GetLong(const std::string& key) const = 0;
};

/// The values of a completed fetch.
class IRemoteFetched : public IRemoteValues {};

}  // namespace Brimvale
