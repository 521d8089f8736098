#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "core/failure_notice.h"
#include "core/option.h"

namespace Engine {

class IFileSystem;

/// Per-device settings: one int, float or text under each key. Each change reaches the disk at once, so that a kill
/// loses none of them.
class SettingsStore {
 public:
  using Value = std::variant<int, float, std::string>;

  static constexpr const char* kFileName = "Settings.json";

  /// The store of the running app, read from its platform's files on first use.
  static SettingsStore& Current();

  /// A store that cannot be read is logged and set aside, and this one starts empty.
  explicit SettingsStore(IFileSystem& files);

  bool HasKey(std::string_view key) const { return _values.contains(key); }
  Option<Value> Find(std::string_view key) const;

  /// A getter gives `fallback` for a key that is absent or holds another kind.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string fallback = "") const;
  /// A flag is stored as an int, and only 1 is true.
  bool GetBool(std::string_view key, bool fallback = false) const { return GetInt(key, fallback) == 1; }
  /// How often something has happened: 0 when absent. One below 0 is an error that names the key, and it is set to 0.
  int GetCount(std::string_view key);
  /// A float from `lowest` to `highest`: `fallback` when absent. One outside is an error that names the key, and the
  /// key is deleted, so that `fallback` holds from then on.
  float GetFloatWithin(std::string_view key, float fallback, float lowest, float highest);

  void Set(std::string_view key, Value value);
  void SetInt(std::string_view key, int value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
  void SetBool(std::string_view key, bool value) { SetInt(key, value); }
  void DeleteKey(std::string_view key);

  /// Replaces the file in one step, if anything has changed, as every change does by itself. A failure is logged, once
  /// for as long as it fails in the same way, and gives false; the changes are kept for the next save.
  bool Save();
  /// Whether the file holds the key as it is here: set to its value, or absent.
  bool IsSaved(std::string_view key) const { return !_unsaved.contains(key); }

 private:
  template <typename T>
  T Get(std::string_view key, T fallback) const;
  void SetAsideIfUnreadable();

  IFileSystem& _files;
  std::map<std::string, Value, std::less<>> _values;
  std::set<std::string, std::less<>> _unsaved;  ///< The keys that have changed since the file was last written.
  FailureNotice _saveFailure;
  bool _unreadable = false;  ///< The file on the disk is not ours to overwrite.
};

}  // namespace Engine
