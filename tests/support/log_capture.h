#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "core/log.h"

namespace Brimvale {

/// Collects what is logged while it lives, and keeps it off the console.
class LogCapture {
 public:
  /// The lines of every level, in order.
  std::vector<std::string> lines() const {
    return LinesOf({LogT::Debug, LogT::Info, LogT::Warning, LogT::Error, LogT::Exception});
  }
  std::vector<std::string> infos() const { return LinesOf({LogT::Info}); }
  std::vector<std::string> warnings() const { return LinesOf({LogT::Warning}); }
  /// Errors and exceptions.
  std::vector<std::string> errors() const { return LinesOf({LogT::Error, LogT::Exception}); }

  /// Returns the errors and exceptions and forgets them, for a test that expects some.
  std::vector<std::string> TakeErrors() {
    std::vector<std::string> taken = errors();
    std::erase_if(_entries, [](const Entry& entry) { return entry.level >= LogT::Error; });
    return taken;
  }

  std::vector<std::string> LinesOf(std::initializer_list<LogT> levels) const {
    std::vector<std::string> found;
    for (const Entry& entry : _entries) {
      if (std::ranges::count(levels, entry.level) != 0) found.push_back(entry.line);
    }
    return found;
  }

  void Clear() { _entries.clear(); }

 private:
  /// One logged line.
  struct Entry {
    LogT level;
    std::string line;
  };

  std::vector<Entry> _entries;
  Log::ScopedSink _sink{[this](LogT level, std::string_view line) { _entries.push_back({level, std::string(line)}); }};
};

}  // namespace Brimvale
