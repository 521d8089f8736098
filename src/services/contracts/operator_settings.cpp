/*
 * Looks up one operator setting by name, reading and parsing the settings file again at each call.
 */
#include "services/contracts/operator_settings.h"

#include "engine/content/content.h"
#include "engine/content/field_value.h"
#include "engine/system/json.h"

namespace Brimvale {

std::string OperatorSetting(std::string_view name) {
  // An unreadable file counts as an empty object, so it ends like a missing setting.
  const std::string text = Use<Content>().Read(kOperatorSettingsFile).GetOrElse("{}");
  std::string setting;
  StoredValue::Parse(text, std::string(kOperatorSettingsFile)).With([&](const FieldValue& settings) {
    const FieldValue value = settings[name];
    // The text "abc" comes back without quotes, and the number 5 as "5".
    setting = value.isText() ? value.AsText() : WriteJson(value.json());
  });
  return setting;
}

}  // namespace Brimvale
