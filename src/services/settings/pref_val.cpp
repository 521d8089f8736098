/*
 * Each maker joins a key and a default to the serializer that decides which slot of the store,
 * int, float or text, the setting takes. The store is not touched here: it is first asked when the
 * returned setting is read, set or subscribed to.
 */
#include "services/settings/pref_val.h"

namespace Brimvale::PrefVal {

IStoredValue<int> Int(std::string key, int defaultValue) {
  return {std::move(key), defaultValue, IdentitySerializer<int>()};
}

IStoredValue<std::uint32_t> UInt(std::string key, std::uint32_t defaultValue) {
  // The store has no unsigned slot, so the value is shifted into the range of an int.
  return {std::move(key), defaultValue, UIntSerializer()};
}

IStoredValue<float> Float(std::string key, float defaultValue) {
  return {std::move(key), defaultValue, IdentitySerializer<float>()};
}

IStoredValue<bool> Bool(std::string key, bool defaultValue) { return {std::move(key), defaultValue, BoolSerializer()}; }

IStoredValue<std::string> String(std::string key, std::string defaultValue) {
  return {std::move(key), std::move(defaultValue), IdentitySerializer<std::string>()};
}

IStoredValue<SharedList<std::string>> StringArray(std::string key, SharedList<std::string> defaultValue) {
  return {std::move(key), std::move(defaultValue), StringArraySerializer()};
}

IStoredValue<SharedSet<std::string>> StringSet(std::string key, SharedSet<std::string> defaultValue) {
  return {std::move(key), std::move(defaultValue), StringSetSerializer()};
}

IStoredValue<StoredTime> DateTime(std::string key, StoredTime defaultValue) {
  // Ticks need 64 bits, so they go into a text slot rather than an int one.
  return {std::move(key), defaultValue, DateTimeSerializer()};
}

}  // namespace Brimvale::PrefVal
