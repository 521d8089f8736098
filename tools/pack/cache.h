#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>

namespace Pack {

/// Keeps the results of slow work between runs, under the hash of what went into it. Any thread may use it.
class Cache {
 public:
  /// Results that were made under another `version` are not used.
  Cache(std::filesystem::path folder, std::string version);

  /// What `make` gave the last time that the inputs were these bytes, or gives now.
  std::string Get(const std::string& inputs, const std::function<std::string()>& make);

  /// Deletes the results that this run has not asked for.
  void Prune();

  int madeCount() const { return _madeCount; }

 private:
  std::filesystem::path _folder;
  std::string _version;
  std::mutex _mutex;
  std::set<std::filesystem::path> _used;
  int _madeCount = 0;
};

}  // namespace Pack
