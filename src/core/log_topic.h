// What the lines that are logged are about, for listeners that must tell one cause from another.
#pragma once

#include <string_view>

#include "core/namespaces.h"

namespace Brimvale::Log {

/// While it lives, what is logged on this thread is about `topic`, such as a file that the work inside reads or writes,
/// and not about what the code around it works on. The innermost counts. `topic` must outlive it, and it must not live
/// across a wait, where other work would take it for its own.
class ScopedTopic {
 public:
  explicit ScopedTopic(std::string_view topic);
  ScopedTopic(const ScopedTopic&) = delete;
  ScopedTopic& operator=(const ScopedTopic&) = delete;
  ~ScopedTopic();

 private:
  friend std::string_view Topic();

  std::string_view _topic;
  const ScopedTopic* _outer;
};

/// The innermost topic on this thread, and empty outside every ScopedTopic. A load, say, keeps aside the file that it
/// read only for what was wrong with that file.
std::string_view Topic();

}  // namespace Brimvale::Log
