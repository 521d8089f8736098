// What the app needs of an ad vendor and of the device. No vendor is linked: what ships never has an ad.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/subject.h"
#include "services/ads/ad_events_reporter.h"
#include "services/ads/ads_config.h"

namespace Brimvale {

/// What the mediation vendor says of one ad. It may leave out any of it.
struct MediationAdInfo {
  Option<std::string> auctionId, adUnit, ab, segmentName, adNetwork, instanceName, instanceId, precision, encryptedCPM;
  Option<double> revenue, lifetimeRevenue;

  Analytics::Parameters ToParams() const;
  std::string ToString() const { return JoinText(ToParams()); }
};

/// Why a load gave no ad.
struct MediationError {
  int code = 0;
  std::string description;
};

/// An ad-mediation vendor. Its events belong to a format, not to a unit.
class IMediationSdk {
 public:
  /// The events of one ad format.
  struct Events {
    Subject<MediationAdInfo> ready, opened, closed, rewarded;
    Subject<MediationError> loadFailed;
  };

  virtual ~IMediationSdk() = default;

  virtual std::string platformName() const = 0;
  virtual void InitializeAdQuality(const Option<std::string>& appKey) = 0;
  virtual void ValidateIntegration() = 0;
  virtual void LoadRewardedManually() = 0;
  virtual void SetMetadata(const std::string& key, const std::string& value) = 0;
  virtual void SetConsent(bool hasConsent) = 0;
  virtual void LaunchTestSuite() = 0;
  virtual void Initialize(const Option<std::string>& appKey, const std::vector<AdType>& formats) = 0;
  virtual void SetPaused(bool isPaused) = 0;
  virtual void Load(AdType format) = 0;
  virtual bool IsReady(AdType format) const = 0;
  virtual void Show(AdType format) = 0;

  const Events& events(AdType format) const { return format == AdType::Rewarded ? _rewarded : _interstitial; }
  Subject<> initialized;
  Subject<MediationAdInfo> impression;

 private:
  Events _interstitial;
  Events _rewarded;
};

/// The device's advertising identifier.
struct AdvertisingIdInfo {
  std::string id;
  bool isLimitAdTrackingEnabled = false;
};

/// The running app's sources of ads. Change them before the ad manager starts.
struct AdVendors {
  using MakeNetwork = std::function<std::shared_ptr<IAdNetwork>(const AdsConfig&, const AdEventsReporter&)>;

  static AdVendors& Current();
  AdVendors();

  std::shared_ptr<IMediationSdk> mediation;
  std::map<AdNetworkType, MakeNetwork> networks;
  /// Throws when the device has none.
  std::function<AdvertisingIdInfo()> advertisingId;
};

}  // namespace Brimvale
