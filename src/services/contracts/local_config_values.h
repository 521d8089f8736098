#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/ordered_map.h"
#include "engine/content/content_check.h"
#include "services/contracts/remote_values.h"

namespace Brimvale::RemoteConfig {

/// The "Type" of an entry in the defaults' file.
enum class RemoteConfigValueType { Bool, Long, String };

/// In the order of RemoteConfigValueType.
using Value = std::variant<bool, std::int64_t, std::string>;

/// One default.
struct RemoteConfigKeyAndValue {
  std::string Key;
  Value value;

  RemoteConfigValueType type() const { return static_cast<RemoteConfigValueType>(value.index()); }
  std::string ToString() const;
};

/// The defaults that ship with the app, as their file lists them. A "StringValue" that ends in ".json" names another
/// resource, whose text is the value, and "Operator.json#name" stands for that setting.
struct RemoteConfigData {
  static constexpr std::string_view kResource = "Builder-Generated/RemoteConfigData";

  static std::string LoadRemoteConfigLocalJson();
  /// Throws when the file is missing or wrong.
  static RemoteConfigData LoadDefaultConfig();

  std::vector<RemoteConfigKeyAndValue> m_Data;
};

/// The defaults by key.
class LocalConfigValues final : public IRemoteValues {
 public:
  static LocalConfigValues LoadDefaultConfig() { return Create(RemoteConfigData::LoadDefaultConfig()); }
  /// Throws for a key that repeats.
  static LocalConfigValues Create(const RemoteConfigData& data);

  explicit LocalConfigValues(OrderedMap<std::string, Value> values) : _values(std::move(values)) {}

  const OrderedMap<std::string, Value>& values() const { return _values; }

  template <class T>
  Option<T> Get(const std::string& key) const {
    const T* value = std::get_if<T>(_values.Find(key));
    return value ? Some(*value) : None;
  }

  /// Throws where `Get` gives None.
  template <class T>
  T GetUnsafe(const std::string& key) const {
    return std::get<T>(_values.at(key));
  }

  Option<std::string> GetString(const std::string& key) const override { return Get<std::string>(key); }
  Option<bool> GetBool(const std::string& key) const override { return Get<bool>(key); }
  Option<std::int64_t> GetLong(const std::string& key) const override { return Get<std::int64_t>(key); }

 private:
  OrderedMap<std::string, Value> _values;
};

/// The defaults must load. The files that they refer to have names that begin "Builder-Generated/RemoteConfig" too.
class DefaultsRule final : public ContentRule {
 public:
  bool Claims(std::string_view path) const override;
  std::vector<std::string> Check(Content& content) const override;
};

}  // namespace Brimvale::RemoteConfig
