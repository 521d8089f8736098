// Makers of per-device settings: `PrefVal::Int("rate_sessions_started", 0).Set(3)`.
#pragma once

#include "services/settings/serializers.h"
#include "services/settings/stored_value.h"

namespace Brimvale::PrefVal {

// The default is returned for an absent key but is not stored by that, so changing it in code also
// reaches devices that never saved a value.
IStoredValue<int> Int(std::string key, int defaultValue);
// Saved as an int shifted by 2^31: 0 is stored as -2147483648 and 5 as -2147483643, so the raw
// number in the store is not the value.
IStoredValue<std::uint32_t> UInt(std::string key, std::uint32_t defaultValue);
IStoredValue<float> Float(std::string key, float defaultValue);
IStoredValue<bool> Bool(std::string key, bool defaultValue);
IStoredValue<std::string> String(std::string key, std::string defaultValue);
IStoredValue<SharedList<std::string>> StringArray(std::string key, SharedList<std::string> defaultValue);
IStoredValue<SharedSet<std::string>> StringSet(std::string key, SharedSet<std::string> defaultValue);
IStoredValue<StoredTime> DateTime(std::string key, StoredTime defaultValue);

// The stored form is the member's number: a member can be renamed freely, but renumbering changes
// what saved values mean. A number without a member gives the default.
template <ScopedEnum T>
IStoredValue<T> Enum(std::string key, T defaultValue) {
  return {std::move(key), defaultValue, EnumIntSerializer<T>()};
}

/// Both serializers have text as their stored form.
template <class K, class V, class KeySerializer, class ValueSerializer>
IStoredValue<SharedDict<K, V>> Dict(std::string key, KeySerializer keySerializer, ValueSerializer valueSerializer,
                                    SharedDict<K, V> defaultValue) {
  // One key or value that does not parse makes the whole dictionary fall back to the default.
  return {std::move(key), std::move(defaultValue),
          StringDictSerializer<K, V, KeySerializer, ValueSerializer>{keySerializer, valueSerializer}};
}

}  // namespace Brimvale::PrefVal
