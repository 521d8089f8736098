/*
 * Holds the settings in a map, read once from one JSON file and written back whole. Set and
 * DeleteKey alter the map, mark the key in _unsaved and call Save, which drops the marks only
 * after the file has been replaced, so a failed write is made good by the next one. A file that
 * could not be read is renamed before its name is written to again.
 */
#include "engine/system/settings_store.h"

#include <fmt/format.h>

#include <array>
#include <bit>
#include <cmath>

#include "core/app_local.h"
#include "core/log.h"
#include "core/log_topic.h"
#include "engine/system/json.h"
#include "engine/system/numbered_copies.h"
#include "engine/system/platform.h"

namespace Engine {
namespace {

using Value = SettingsStore::Value;

/// JSON has no number for NaN or infinity, so such a float is stored as {"floatBits": n}.
constexpr const char* kFloatBits = "floatBits";

/// The running app's store.
struct AppSettings {
  SettingsStore store{Platform::Current().files()};
};

Json Encode(int value) { return value; }
Json Encode(const std::string& value) { return value; }
Json Encode(float value) {
  // The bits keep the sign of an infinity and the exact NaN, which Decode turns back into the same
  // float.
  return std::isfinite(value) ? JsonFloat(value) : Json{{kFloatBits, std::bit_cast<std::uint32_t>(value)}};
}

// The JSON form decides the kind: a float of 1 is written as 1.0, and so does not come back as an
// int.
Value Decode(const std::string& key, const Json& stored) {
  if (stored.is_string()) return stored.get<std::string>();
  if (stored.is_number_float()) return stored.get<float>();
  // A whole number beyond int wraps and no longer equals itself as a double: 3000000000 would
  // become -1294967296. It then falls through to the exception.
  if (stored.is_number_integer() && stored.get<double>() == stored.get<int>()) return stored.get<int>();
  if (stored.contains(kFloatBits) && stored[kFloatBits].is_number_unsigned()) {
    return std::bit_cast<float>(stored[kFloatBits].get<std::uint32_t>());
  }
  throw JsonError(fmt::format("key=`{}` holds no int, float or text", key));
}

/// The stores set aside: the newest few, of which the newest is the last one that could not be read.
NumberedCopies AsideCopies(IFileSystem& files) { return NumberedCopies(files, ".unreadable-", 3); }

}  // namespace

SettingsStore& SettingsStore::Current() { return AppLocal<AppSettings>().store; }

SettingsStore::SettingsStore(IFileSystem& files) : _files(files) {
  const Log::ScopedTopic topic(kFileName);
  try {
    if (!_files.Exists(kFileName)) return;
    const Json stored = ParseJson(_files.Read(kFileName));
    if (!stored.is_object()) throw JsonError("not an object");
    for (const auto& [key, value] : stored.items()) _values.emplace(key, Decode(key, value));
  } catch (const std::runtime_error& error) {
    // One bad entry condemns the whole file, so the entries read before it are dropped too.
    _values.clear();
    _unreadable = true;
    Log::Error(fmt::format("SettingsStore: setting the unreadable `{}` aside: {}", kFileName, error.what()));
    Log::Guard([this] { SetAsideIfUnreadable(); });
  }
}

Option<Value> SettingsStore::Find(std::string_view key) const {
  const auto entry = _values.find(key);
  if (entry == _values.end()) return {};
  return entry->second;
}

template <typename T>
T SettingsStore::Get(std::string_view key, T fallback) const {
  Option<Value> value = Find(key);
  // Kinds are not converted: a key set as the int 2 gives GetFloat its fallback.
  return value && std::holds_alternative<T>(*value) ? std::get<T>(std::move(*value)) : std::move(fallback);
}

int SettingsStore::GetInt(std::string_view key, int fallback) const { return Get(key, fallback); }

float SettingsStore::GetFloat(std::string_view key, float fallback) const { return Get(key, fallback); }

std::string SettingsStore::GetString(std::string_view key, std::string fallback) const {
  return Get(key, std::move(fallback));
}

int SettingsStore::GetCount(std::string_view key) {
  const int count = GetInt(key);
  if (count >= 0) return count;
  const Log::ScopedTopic topic(kFileName);
  Log::Error(fmt::format("SettingsStore: `{}` holds {} for key=`{}`, which is no count, so it is set to 0.", kFileName,
                         count, key));
  // The 0 is stored and not just returned, so the next call finds a valid count and logs nothing.
  SetInt(key, 0);
  return 0;
}

float SettingsStore::GetFloatWithin(std::string_view key, float fallback, float lowest, float highest) {
  const Option<Value> stored = Find(key);
  if (!stored || !std::holds_alternative<float>(*stored)) return fallback;
  const float value = std::get<float>(*stored);
  // NaN fails both comparisons, so a stored NaN is treated as out of range.
  if (value >= lowest && value <= highest) return value;
  const Log::ScopedTopic topic(kFileName);
  Log::Error(fmt::format("SettingsStore: `{}` holds {} for key=`{}`, out of {} to {}, so it is deleted and {} holds.",
                         kFileName, value, key, lowest, highest, fallback));
  DeleteKey(key);
  return fallback;
}

void SettingsStore::Set(std::string_view key, Value value) {
  const auto [entry, isNew] = _values.try_emplace(std::string(key));
  // A new entry starts as the int 0, so without isNew a first value of 0 would look unchanged and
  // go unsaved.
  if (isNew || entry->second != value) _unsaved.emplace(key);
  entry->second = std::move(value);
  Save();
}

void SettingsStore::DeleteKey(std::string_view key) {
  if (_values.erase(std::string(key)) > 0) _unsaved.emplace(key);
  // Called even if the key was absent, which gives changes left by a failed save another try.
  Save();
}

bool SettingsStore::Save() {
  if (_unsaved.empty()) return true;
  // What goes wrong here is the disk's or this file's, whatever the work around it.
  const Log::ScopedTopic topic(kFileName);
  try {
    Json stored = Json::object();
    for (const auto& [key, value] : _values) stored[key] = std::visit([](auto& each) { return Encode(each); }, value);
    // This must come before Replace. If the rename throws, Replace is not reached and the
    // unreadable file stays as it was.
    SetAsideIfUnreadable();
    _files.Replace(kFileName, WriteJson(stored, JsonLayout::Indented));
  } catch (const std::exception& error) {
    _saveFailure.Failed(fmt::format(
        "SettingsStore: the settings could not be written, and are kept for the next write: {}", error.what()));
    return false;
  }
  _unsaved.clear();
  _saveFailure.Succeeded();
  return true;
}

void SettingsStore::SetAsideIfUnreadable() {
  if (_unreadable && _files.Exists(kFileName)) {
    const NumberedCopies copies = AsideCopies(_files);
    const std::array<DataPath, 1> paths{kFileName};
    // With copies 4, 5 and 6 there, the file becomes "Settings.json.unreadable-7", and ForgetOld
    // then removes 4.
    _files.Rename(kFileName, copies.Of(kFileName, copies.Next(paths)));
    copies.ForgetOld(paths);
  }
  // Not reached if a step above throws, so the flag stays set and the next write tries again.
  _unreadable = false;
}

}  // namespace Engine
