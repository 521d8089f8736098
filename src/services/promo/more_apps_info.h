// What the cross-promotion server and the operator's settings say about the maker's other apps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/option.h"

namespace Brimvale {

/// Where the cross-promotion server is, from the operator's settings.
struct MaServicesDataJson {
  std::string MoreAppsIconLink;    ///< POST: the more-apps button's picture.
  std::string MoreAppsVersionUrl;  ///< GET: the version of what the server promotes.
  std::string MoreAppsLink;        ///< POST: the apps for the panel.
  std::string MoreAppsName;        ///< The name under which the server knows this app.
};

/// The operator's settings of the cross-promotion server.
namespace MAServicesData {
/// None while no server is set, which is how the game ships.
Option<MaServicesDataJson> GetData();
}  // namespace MAServicesData

/// The body of the POSTs: which app asks, on which system.
struct AppRequestInfo {
  explicit AppRequestInfo(std::string appName) : AppName(std::move(appName)) {}
  std::string GetJson() const;

  std::string AppName;
  std::string OS = "Android";
};

/// One further app of the panel.
struct MoreAppsOtherApps {
  std::string Name;  ///< Shown, and names its picture's file.
  std::string DescriptionKey;
  std::string IconUrl;
  std::string IconBinary;  ///< The picture in Base64, or empty to download it from `IconUrl`.
  std::string ClickUrl;    ///< The store page.
  std::string VideoUrl;    ///< A video id, or empty.

  bool operator==(const MoreAppsOtherApps&) const = default;
};

/// The panel's reply. Members that the server leaves out stay empty.
struct MoreAppsInfo {
  static constexpr std::string_view kJsonName = "MoreAppsInfo";
  /// None for "null"; throws for a text that is no such reply.
  static Option<MoreAppsInfo> FromJsonText(const std::string& text);

  std::string CurAppName;
  std::string CurOs;
  std::string MainBannerAppName;
  std::string MainBannerAppDescriptionKey;
  std::string RateUrl;
  std::string MainBannerImageUrl;
  std::string MainBannerImageBinary;
  std::string MainBannerIconUrl;
  std::string MainBannerIconBinary;
  std::string MainBannerClickUrl;
  std::string MainBannerVideoUrl;
  Option<std::vector<MoreAppsOtherApps>> AppList;  ///< None when the reply has none.
  std::string Languages;                           ///< Base64 of a language table in little-endian UTF-16.
};

/// The more-apps button's reply.
struct MoreAppsIconInfo {
  static constexpr std::string_view kJsonName = "MoreAppsIconInfo";
  static Option<MoreAppsIconInfo> FromJsonText(const std::string& text);

  std::string IconBinary;  ///< The picture in Base64.
};

}  // namespace Brimvale
