/*
 * Turns the server's JSON replies into the promotion structs, the operator's settings into the
 * server's addresses, and the asking app into a request body. Both FromJsonText methods go through
 * ParseReply, which parses the text and lets the from_json overload of the wanted type fill its
 * members by way of Read. Broken input leaves as an exception for the caller to catch.
 */
#include "services/promo/more_apps_info.h"

#include "core/errors.h"
#include "engine/system/json.h"
#include "services/contracts/operator_settings.h"

namespace Brimvale {

// The JSON library finds these by argument-dependent lookup, so they stay in the namespace of
// their types and not in the unnamed one below.
void from_json(const Json& json, MoreAppsOtherApps& app);
void from_json(const Json& json, MoreAppsInfo& info);
void from_json(const Json& json, MoreAppsIconInfo& info);

namespace {

/// A text member, or empty when it is missing or null. Any other kind is a broken reply.
void Read(const Json& json, std::string_view name, std::string& member) {
  const auto found = json.find(name);
  if (found == json.end() || found->is_null()) return;
  if (!found->is_string()) throw Exception(FormatText("The member {} is not a text.", name));
  member = found->get<std::string>();
}

// Looking up a member in an array or a number finds nothing, so without this check such a reply
// would pass as one with all members empty.
void RequireObject(const Json& json) {
  if (!json.is_object()) throw Exception("The reply is not a JSON object.");
}

template <class T>
Option<T> ParseReply(const std::string& text) {
  const Json json = ParseJson(text);
  // The text "null" gives None, while "[]" gets past this line and throws in RequireObject.
  if (json.is_null()) return None;
  return json.get<T>();
}

}  // namespace

Option<MoreAppsInfo> MoreAppsInfo::FromJsonText(const std::string& text) { return ParseReply<MoreAppsInfo>(text); }

Option<MoreAppsIconInfo> MoreAppsIconInfo::FromJsonText(const std::string& text) {
  return ParseReply<MoreAppsIconInfo>(text);
}

Option<MaServicesDataJson> MAServicesData::GetData() {
  MaServicesDataJson data{.MoreAppsIconLink = OperatorSetting("moreAppsIconLink"),
                          .MoreAppsVersionUrl = OperatorSetting("moreAppsVersionUrl"),
                          .MoreAppsLink = OperatorSetting("moreAppsLink"),
                          .MoreAppsName = OperatorSetting("moreAppsName")};
  // The version address alone decides whether a server counts as set; the other three may be empty
  // here.
  if (data.MoreAppsVersionUrl.empty()) return None;
  return data;
}

std::string AppRequestInfo::GetJson() const {
  Json json = Json::object();
  json["AppName"] = AppName;
  json["OS"] = OS;
  return WriteJson(json);
}

void from_json(const Json& json, MoreAppsOtherApps& app) {
  RequireObject(json);
  Read(json, "Name", app.Name);
  Read(json, "DescriptionKey", app.DescriptionKey);
  Read(json, "IconUrl", app.IconUrl);
  Read(json, "IconBinary", app.IconBinary);
  Read(json, "ClickUrl", app.ClickUrl);
  Read(json, "VideoUrl", app.VideoUrl);
}

void from_json(const Json& json, MoreAppsInfo& info) {
  RequireObject(json);
  Read(json, "CurAppName", info.CurAppName);
  Read(json, "CurOs", info.CurOs);
  Read(json, "MainBannerAppName", info.MainBannerAppName);
  Read(json, "MainBannerAppDescriptionKey", info.MainBannerAppDescriptionKey);
  Read(json, "RateUrl", info.RateUrl);
  Read(json, "MainBannerImageUrl", info.MainBannerImageUrl);
  Read(json, "MainBannerImageBinary", info.MainBannerImageBinary);
  Read(json, "MainBannerIconUrl", info.MainBannerIconUrl);
  Read(json, "MainBannerIconBinary", info.MainBannerIconBinary);
  Read(json, "MainBannerClickUrl", info.MainBannerClickUrl);
  Read(json, "MainBannerVideoUrl", info.MainBannerVideoUrl);
  Read(json, "Languages", info.Languages);
  // A missing or null list leaves AppList at None, which the panel's sync refuses. An empty list
  // "[]" is kept as a list of no apps and is accepted.
  if (const auto list = json.find("AppList"); list != json.end() && !list->is_null()) {
    info.AppList = list->get<std::vector<MoreAppsOtherApps>>();
  }
}

void from_json(const Json& json, MoreAppsIconInfo& info) {
  RequireObject(json);
  Read(json, "IconBinary", info.IconBinary);
}

}  // namespace Brimvale
