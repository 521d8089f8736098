#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/log.h"
#include "services/ads/ads_config.h"

namespace Brimvale {

enum class AdState { Initial, Loading, Loaded, Penalized };
enum class StartedLoadingAd { Yes, No };

/// The load state of one configured unit. Its loads, penalties and shows own it, so they may outlast its waterfall.
template <class Kind>
class AdInstance : public std::enable_shared_from_this<AdInstance<Kind>> {
 public:
  using Unit = IAdOf<Kind>;
  using CreateAdUnit = std::function<std::shared_ptr<Unit>(IAdNetwork&, const std::string& adUnitName)>;

  AdInstance(std::shared_ptr<IAdNetwork> network, std::string adUnitName, CreateAdUnit createAdUnit,
             AdsConfig::WaterfallSettings waterfallSettings);

  AdNetworkType adNetwork() const { return _network->GetAdNetworkType(); }
  const std::string& adUnitName() const { return _adUnitName; }
  AdState state() const { return _state; }
  bool IsReady() const { return _state == AdState::Loaded; }
  bool IsLoading() const { return _state == AdState::Loading; }
  /// Null until the network is ready.
  const std::shared_ptr<Unit>& debugAdUnit() const { return _adUnit; }
  std::string DebugName() const;

  StartedLoadingAd UpdateState(bool canLoad);
  /// For a ready instance. A show that gives no result in time counts as a success.
  Task<typename Kind::IResult> Show();

 private:
  Task<> Load();
  Task<bool> TryLoad();
  Task<> Penalize();
  void LogMessage(const std::string& message, LogT level) const;

  std::shared_ptr<IAdNetwork> _network;
  std::string _adUnitName;
  CreateAdUnit _createAdUnit;
  AdsConfig::WaterfallSettings _waterfallSettings;
  std::shared_ptr<Unit> _adUnit;
  AdState _state = AdState::Initial;
};

}  // namespace Brimvale
