/*
 * Maps a resource name to the path of its text asset and parses that text.
 */
#include "engine/content/parsed_resource.h"

namespace Engine {

StoredValue ParseResource(std::string_view name) {
  const std::string path = FormatText("resources/{}.json", name);
  return StoredValue::Parse(Use<Content>().Require<TextAsset>(path)->text, path);
}

}  // namespace Engine
