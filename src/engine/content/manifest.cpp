/*
 * Turns JSON text into a BundleManifest, or into None when parsing or conversion throws. Read may
 * throw at any member, because Parse catches both kinds of JSON error.
 */
#include "engine/content/manifest.h"

#include "engine/system/json.h"

namespace Engine {
namespace {

using JsonList = std::vector<Json>;

BundleManifest Read(const Json& json) {
  BundleManifest manifest{.buildTarget = json.value("BuildTarget", ""),
                          .buildTime = json.value("BuildTime", std::int64_t{0}),
                          .remoteUrl = json.value("RemoteURL", ""),
                          .globalHash = json.value("m_GlobalHash", "")};
  for (const Json& record : json.value("BundleInfos", JsonList())) {
    // `at` throws without a BundleName, so one nameless record makes the whole manifest None,
    // while its other members fall back to defaults.
    manifest.bundles.push_back({.name = record.at("BundleName"),
                                .hash = record.value("m_HashString", ""),
                                .dependencies = record.value("Dependencies", std::vector<std::string>()),
                                .size = record.value("Size", std::int64_t{0})});
  }
  // The lookup arrives as a list of pairs; when a key is repeated, the last pair wins.
  for (const Json& pair : json.value("bundleLookup", Json::object()).value("_pairs", JsonList())) {
    manifest.bundleLookup[pair.at("_key")] = pair.at("_value");
  }
  return manifest;
}

}  // namespace

Option<BundleManifest> BundleManifest::Parse(std::string_view text) {
  try {
    return Read(ParseJson(text));
  } catch (const JsonError&) {
    return None;
  } catch (const Json::exception&) {
    return None;
  }
}

}  // namespace Engine
