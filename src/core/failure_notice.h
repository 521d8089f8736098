// Work that is tried again and again while something outside stays wrong, such as writes to a full disk.
#pragma once

#include <string>
#include <string_view>

#include "core/namespaces.h"

namespace Brimvale {

/// Tells of a failure once, however often the work fails in the same way: again only when the words change, or after
/// the work has succeeded in between.
class FailureNotice {
 public:
  /// Logs `message` as an error unless it is the one told last.
  void Failed(std::string_view message);
  void Succeeded() { _told.clear(); }

 private:
  std::string _told;
};

}  // namespace Brimvale
