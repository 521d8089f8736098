#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/ads/ad_instance.h"

namespace Brimvale {

/// How a waterfall's show ended, and which unit served it. With no ad to show, both are empty.
template <class Kind>
struct ShownAd {
  Option<typename Kind::IResult> result;
  std::string adUnit;
};

/// The units of one kind, best first. It spaces their loads, and shows the first that is ready. Its clock is unscaled
/// time.
template <class Kind>
class Waterfall {
 public:
  using Instances = std::vector<std::shared_ptr<AdInstance<Kind>>>;

  Waterfall(Instances ads, AdsConfig::WaterfallSettings waterfallSettings, float canLoadInitialAdAt)
      : _ads(std::move(ads)), _waterfallSettings(waterfallSettings), _canLoadNextAdAt(canLoadInitialAdAt) {}

  const Instances& debugAllAds() const { return _ads; }
  bool adAvailable() const { return !GetAllAvailableAds().empty(); }
  /// One entry for each ready unit.
  std::vector<AdNetworkType> GetAllAvailableAds() const;

  /// While nothing is loading, every idle unit starts at once; otherwise at most one does.
  void UpdateState();
  /// After a show that fails soon enough, the next ready unit is tried.
  Task<ShownAd<Kind>> ShowAdForResult() const;

 private:
  Instances _ads;
  AdsConfig::WaterfallSettings _waterfallSettings;
  float _canLoadNextAdAt;
};

}  // namespace Brimvale
