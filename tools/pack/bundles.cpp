/*
 * Reads the plans that sort content paths into named groups, and writes the manifest that tells
 * which bundle holds each address. The manifest is built up by one Add for each bundle and then
 * written out as JSON.
 */
#include "pack/bundles.h"

#include <nlohmann/json.hpp>
#include <regex>

namespace Pack {
namespace {

using Json = nlohmann::ordered_json;

// "scenes/Start.json" becomes "Start". A scene in a deeper folder keeps its whole path, as its
// parent is not exactly "scenes".
std::string AddressOf(const std::string& path) {
  const std::filesystem::path file = path;
  return file.parent_path() == "scenes" && file.extension() == ".json" ? file.stem().string() : path;
}

}  // namespace

FolderPlan::FolderPlan(const std::string& json, std::string_view what) {
  const Json plan = Json::parse(json, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  for (const auto& [group, paths] : plan.get<std::map<std::string, std::vector<std::string>>>()) {
    // The whole name has to match, so an empty one or one with a slash or a dot is refused.
    if (group == kResources || !std::regex_match(group, std::regex(R"([\w-]+)"))) {
      throw Error("`{}` cannot be {}'s name", group, what);
    }
    for (const std::string& path : paths) {
      if (!_groupByPath.emplace(path, group).second) throw Error("`{}` is named twice", path);
    }
  }
}

std::string FolderPlan::EntryOf(std::string path) const {
  // Tries "a/b/c.png", then "a/b", then "a", so the nearest entry wins. The path must be relative,
  // because the parent of "/" is "/" again and the loop would not end.
  for (; !path.empty(); path = std::filesystem::path(path).parent_path()) {
    if (_groupByPath.contains(path)) return path;
  }
  return {};
}

std::string FolderPlan::GroupOf(const std::string& path, std::string_view fallback) const {
  const std::string entry = EntryOf(path);
  return entry.empty() ? std::string(fallback) : _groupByPath.at(entry);
}

void ManifestWriter::Add(const std::string& bundle, const Files& files, const std::string& archive) {
  _records.push_back({bundle, Hash(archive), archive.size()});
  for (const auto& [path, bytes] : files) _bundleByAddress[AddressOf(path)] = bundle;
}

std::string ManifestWriter::Write(const std::string& buildTarget, int64_t buildTime) const {
  Json records = Json::array();
  for (const Record& record : _records) {
    // The app loads every bundle before it uses any, so none has to name another.
    records.push_back({{"BundleName", record.name},
                       {"m_HashString", record.hash},
                       {"Dependencies", Json::array()},
                       {"Size", record.size}});
  }
  Json pairs = Json::array();
  for (const auto& [address, bundle] : _bundleByAddress) pairs.push_back({{"_key", address}, {"_value", bundle}});

  // The global hash covers the bundle records but not the build time, so building the same bundles
  // again in the same order gives the same hash.
  const Json manifest = {{"BundleInfos", records},
                         {"BuildTarget", buildTarget},
                         {"bundleLookup", {{"_pairs", pairs}}},
                         {"BuildTime", buildTime},
                         {"RemoteURL", ""},
                         {"m_GlobalHash", Hash(records.dump())}};
  return manifest.dump();
}

}  // namespace Pack
