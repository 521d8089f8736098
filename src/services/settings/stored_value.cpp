/*
 * Connects typed settings to the one settings store, saving after each write.
 */
#include "services/settings/stored_value.h"

#include "engine/system/settings_store.h"

namespace Brimvale {

template <class S>
Option<S> PrefStorage<S>::Get(const std::string& key) {
  // An absent key stays None, but a value of another kind gives S(): a text under a key read as
  // int comes out as 0, not as the setting's default.
  return SettingsStore::Current().Find(key).Map(
      [](const SettingsStore::Value& stored) { return std::holds_alternative<S>(stored) ? std::get<S>(stored) : S(); });
}

template <class S>
void PrefStorage<S>::Set(const std::string& key, S value) {
  SettingsStore& store = SettingsStore::Current();
  store.Set(key, std::move(value));
  store.Save();
}

// The bodies above are visible only here, so another slot type needs its own line to link.
template struct PrefStorage<int>;
template struct PrefStorage<float>;
template struct PrefStorage<std::string>;

}  // namespace Brimvale
