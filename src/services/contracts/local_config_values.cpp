/*
 * Loads the configuration defaults from their JSON resource and indexes them by key. The text is
 * parsed into a list of typed entries, where a string value may be swapped for an operator setting
 * or the text of another resource. Create then turns that list into a map. A fault at any of these
 * steps throws, so no partial set of defaults comes out. The content rule runs the same load and
 * reports its exception as a complaint.
 */
#include "services/contracts/local_config_values.h"

#include "core/log.h"
#include "engine/content/content.h"
#include "engine/system/json_exts.h"
#include "services/contracts/operator_settings.h"

namespace Brimvale::RemoteConfig {
namespace {

constexpr std::string_view kJsonExtension = ".json";
constexpr std::string_view kSettingPrefix = "Operator.json#";

std::string ResourceText(std::string_view name) {
  return Use<Content>().Require<TextAsset>(FormatText("resources/{}.json", name))->text;
}

std::string ResolveFileReference(const std::string& text) {
  // Tested before the file ending, so "Operator.json#a.json" means the setting "a.json" and not a
  // file. What the setting holds is returned as it stands, and is not resolved again.
  if (text.starts_with(kSettingPrefix)) return OperatorSetting(text.substr(kSettingPrefix.size()));
  if (!text.ends_with(kJsonExtension)) return text;
  try {
    // The ending is cut because ResourceText adds it back: "x/y.json" is passed on as "x/y" and
    // read from "resources/x/y.json".
    return ResourceText(text.substr(0, text.size() - kJsonExtension.size()));
  } catch (const std::exception& failure) {
    Log::Error(FormatText("Error trying to get file `{0}`: {1}", text, failure));
    throw;
  }
}

RemoteConfigKeyAndValue ReadEntry(const Json& entry) {
  const auto key = entry.at("Key").get<std::string>();
  // Looks up the value field and tests its kind through the given member function of Json, so that
  // a bad entry is reported with its key.
  const auto member = [&](const std::string& name, bool (Json::*isOfKind)() const) -> const Json& {
    if (!entry.contains(name)) throw Exception("Tried parsing " + key + ", but could not find key " + name + ".");
    if (!(entry[name].*isOfKind)())
      throw Exception("Tried parsing " + key + ", but " + name + " was not of correct type.");
    return entry[name];
  };
  const int type = ToObjectFaster<int>(entry.at("Type"));
  // The cast accepts any number. Type 1 reads "LongValue", while 3 matches no case and falls
  // through to the throw below.
  switch (static_cast<RemoteConfigValueType>(type)) {
    case RemoteConfigValueType::Bool: return {key, member("BoolValue", &Json::is_boolean).get<bool>()};
    case RemoteConfigValueType::Long: return {key, member("LongValue", &Json::is_number_integer).get<std::int64_t>()};
    case RemoteConfigValueType::String:
      return {key, ResolveFileReference(member("StringValue", &Json::is_string).get<std::string>())};
  }
  throw ArgumentError(FormatText("Tried parsing {0}, but Type {1} is out of range.", key, type));
}

template <class T>
T ValueOrZero(const Value& value) {
  // std::get throws for an alternative that is not held, and ToString asks for all three, of which
  // two are always absent.
  return std::holds_alternative<T>(value) ? std::get<T>(value) : T();
}

}  // namespace

std::string RemoteConfigKeyAndValue::ToString() const {
  return FormatText("[Key={0}, Type={1}, StringValue={2}, LongValue={3}, BoolValue={4}]", Key, value.index(),
                    ValueOrZero<std::string>(value), ValueOrZero<std::int64_t>(value), ValueOrZero<bool>(value));
}

std::string RemoteConfigData::LoadRemoteConfigLocalJson() { return ResourceText(kResource); }

RemoteConfigData RemoteConfigData::LoadDefaultConfig() {
  const std::string text = LoadRemoteConfigLocalJson();
  try {
    const Json document = ParseJson(text, JsonComments::Allow);
    RemoteConfigData data;
    for (const Json& entry : document.at("m_Data")) data.m_Data.push_back(ReadEntry(entry));
    return data;
  } catch (const std::exception& failure) {
    Log::Exception(failure);
    // Rethrown after logging, since callers must not go on without defaults.
    throw;
  }
}

LocalConfigValues LocalConfigValues::Create(const RemoteConfigData& data) {
  OrderedMap<std::string, Value> values;
  for (const auto& [key, value] : data.m_Data) {
    // try_emplace keeps the first value and reports false for a repeated key, which ends the load.
    if (!values.try_emplace(key, value).second) throw ArgumentError("The key `" + key + "` is given twice.");
  }
  return LocalConfigValues(std::move(values));
}

bool DefaultsRule::Claims(std::string_view path) const {
  // The prefix covers the defaults' own file and those it refers to. The operator settings count
  // too, because a default can stand for one of them.
  return path == kOperatorSettingsFile || path.starts_with("resources/Builder-Generated/RemoteConfig");
}

std::vector<std::string> DefaultsRule::Check(Content&) const {
  try {
    // The result is dropped, as only the exception matters. The load stops at its first fault, so
    // one check yields at most one complaint.
    LocalConfigValues::LoadDefaultConfig();
    return {};
  } catch (const std::exception& failure) {
    return {FormatText("resources/{}.json: {}", RemoteConfigData::kResource, failure)};
  }
}

}  // namespace Brimvale::RemoteConfig
