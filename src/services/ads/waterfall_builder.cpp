/*
 * Turns a configuration into networks and then into the two waterfalls. InitializeAdNetworks has
 * to come first, since MakeInstances looks up each unit's network among those that it returns. For
 * each unit MakeInstances reuses the instance of the previous waterfall if there is one, and
 * otherwise asks UnitMaker for a factory. A unit that fails a step is skipped, and the rest of the
 * list is still built.
 */
#include "services/ads/waterfall_builder.h"

#include <algorithm>

#include "engine/scene/game_time.h"
#include "services/ads/vendors.h"

namespace Brimvale {
namespace {

constexpr float kFirstInterstitialLoadSeconds = 5;

// Prints the number, as a value without an enumerator has no name to print.
void LogUnsupported(const char* enumeration, auto value) {
  LogAdsManager(FormatText("Client does not support {0} [{1}].", enumeration, static_cast<int>(value)), LogT::Error);
}

/// Empty for a unit that cannot stand in a waterfall of this kind.
template <class Kind>
typename AdInstance<Kind>::CreateAdUnit UnitMaker(const IAdNetwork& network, const AdsConfig::AdUnit& unit) {
  // EnumName is empty for a number that matches no enumerator. This is tested first because the
  // branches below take any type but their own to be the other kind.
  if (EnumName(unit.adType).empty()) {
    LogUnsupported("AdType", unit.adType);
    return {};
  }
  if constexpr (Kind::kType == AdType::Rewarded) {
    // The member pointer fits the same factory type as the lambda below: both are called with a
    // network and an id.
    if (unit.adType == AdType::Rewarded) return &IAdNetwork::CreateRewardedAdUnit;
    // A rewarded waterfall may also hold interstitials, wrapped so that they answer as rewarded
    // ads.
    return [](IAdNetwork& source, const std::string& id) { return AsRewardedAd(source.CreateInterstitialAdUnit(id)); };
  } else {
    // The reverse is not possible: a rewarded unit among the push ads gets an empty factory, and
    // MakeInstances drops it.
    if (unit.adType == AdType::Interstitial) return &IAdNetwork::CreateInterstitialAdUnit;
    LogAdsManager(FormatText("Push rewarded ads are not supported. Ignoring config value for: [{0}, {1}].",
                             QualifiedTypeName(typeid(network)), unit.adUnitId),
                  LogT::Error);
    return {};
  }
}

// Compares network and id together, since two networks may use the same id. Null means that the
// unit is new.
template <class Kind>
std::shared_ptr<AdInstance<Kind>> FindInstance(const Waterfall<Kind>& waterfall, const AdsConfig::AdUnit& unit) {
  for (const auto& ad : waterfall.debugAllAds()) {
    if (ad->adNetwork() == unit.adNetwork && ad->adUnitName() == unit.adUnitId) return ad;
  }
  return nullptr;
}

// Keeps the order of units, which the waterfall reads as best first. previous may be null, and
// then each unit is made afresh.
template <class Kind>
typename Waterfall<Kind>::Instances MakeInstances(const AdsManager::Networks& networks,
                                                  const std::vector<AdsConfig::AdUnit>& units,
                                                  const AdsConfig::WaterfallSettings& settings,
                                                  const Waterfall<Kind>* previous) {
  typename Waterfall<Kind>::Instances instances;
  for (const AdsConfig::AdUnit& unit : units) {
    // Null when the network was not created, for instance because no maker is registered for its
    // type.
    const std::shared_ptr<IAdNetwork>* network = networks.Find(unit.adNetwork);
    if (!network) {
      LogAdsManager(FormatText("Could not find ad network: {0}", unit.adNetwork), LogT::Error);
    } else if (auto existing = previous ? FindInstance(*previous, unit) : nullptr) {
      // The instance is shared and not copied, so the previous waterfall and the new one hold the
      // same unit for as long as both exist.
      instances.push_back(std::move(existing));
    } else if (auto makeUnit = UnitMaker<Kind>(**network, unit)) {
      instances.push_back(std::make_shared<AdInstance<Kind>>(*network, unit.adUnitId, std::move(makeUnit), settings));
    }
  }
  return instances;
}

}  // namespace

void LogAdsManager(const std::string& message, LogT level) { Log::Write("AdsManager: " + message, level); }

// Takes existing by value and returns it enlarged. Networks already in it are left as they are,
// and config reaches only the new ones.
AdsManager::Networks InitializeAdNetworks(AdsManager::Networks existing, const AdsConfig& config,
                                          const AdEventsReporter& reporter) {
  std::vector<AdNetworkType> wanted;
  for (const auto* units : {&config.pushAds, &config.pullRewardedAds}) {
    for (const AdsConfig::AdUnit& unit : *units) {
      // Without the second test, a new network named by five units would be listed and made five
      // times, each one replacing the last.
      if (!existing.Find(unit.adNetwork) && !std::ranges::count(wanted, unit.adNetwork))
        wanted.push_back(unit.adNetwork);
    }
  }
  LogAdsManager("Initializing ad networks: " + JoinText(wanted), LogT::Info);

  const auto& makers = AdVendors::Current().networks;
  for (const AdNetworkType type : wanted) {
    // A type that has a name but no maker passes without a word here. MakeInstances then logs it
    // for each unit that needs it.
    if (const auto maker = makers.find(type); maker != makers.end()) {
      existing[type] = maker->second(config, reporter);
    } else if (EnumName(type).empty()) {
      LogUnsupported("AdNetworkType", type);
    }
  }
  return existing;
}

Waterfall<RewardedAd> InitializeRewardedAds(const AdsManager::Networks& networks, const AdsConfig& config,
                                            const Waterfall<RewardedAd>* previous) {
  auto ads = MakeInstances(networks, config.pullRewardedAds, config.waterfallSettings, previous);
  // Logs the list as built: skipped units are absent, and the indexes count those that remain.
  for (std::size_t i = 0; i < ads.size(); ++i) {
    LogAdsManager(FormatText("Ad waterfall rewarded ads. Ad[{0}]: {1}.", i, ads[i]->DebugName()), LogT::Debug);
  }
  return {std::move(ads), config.waterfallSettings, Time::unscaledTime()};
}

Waterfall<InterstitialAd> InitializeInterstitialAds(const AdsManager::Networks& networks, const AdsConfig& config,
                                                    const Waterfall<InterstitialAd>* previous) {
  return {MakeInstances(networks, config.pushAds, config.waterfallSettings, previous), config.waterfallSettings,
          Time::unscaledTime() + kFirstInterstitialLoadSeconds};
}

}  // namespace Brimvale
