#include "engine/content/parsed_resource.h"

namespace Engine {

StoredValue ParseResource(std::string_view name) {
  const std::string path = FormatText("resources/{}.json", name);
  const StoredValue parsed = StoredValue::Parse(Use<Content>().Require<TextAsset>(path)->text, path);
  parsed.With([](const FieldValue& value) {
    if (value.isNull()) value.Fail("expected a value, not null");
  });
  return parsed;
}

}  // namespace Engine
