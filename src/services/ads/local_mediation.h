/*
 * Lets the ad layer run against the mediation interface with no vendor library behind it. Calls
 * that would need a vendor do nothing or report that there is no ad, while metadata and consent
 * are stored for reading back.
 */
#pragma once

#include "core/ordered_map.h"
#include "services/ads/vendors.h"

namespace Brimvale {

/// The mediation that ships. It keeps what it is told, and answers every load with "no fill".
class LocalMediation : public IMediationSdk {
 public:
  const OrderedMap<std::string, std::string>& metadata() const { return _metadata; }
  // None until SetConsent is called, which keeps an unset consent apart from a refusal.
  Option<bool> consent() const { return _consent; }

  std::string platformName() const override { return "local"; }
  void InitializeAdQuality(const Option<std::string>&) override {}
  void ValidateIntegration() override;
  void LoadRewardedManually() override {}
  void SetMetadata(const std::string& key, const std::string& value) override { _metadata[key] = value; }
  void SetConsent(bool hasConsent) override { _consent = hasConsent; }
  void LaunchTestSuite() override;
  void Initialize(const Option<std::string>& appKey, const std::vector<AdType>& formats) override;
  void SetPaused(bool) override {}
  void Load(AdType format) override;
  // Agrees with Load, which ends in loadFailed for each format, so Show has nothing to present.
  bool IsReady(AdType) const override { return false; }
  void Show(AdType) override {}

 private:
  OrderedMap<std::string, std::string> _metadata;
  Option<bool> _consent;
};

}  // namespace Brimvale
