// What the ad manager needs of an ad network and its units.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "core/text.h"
#include "engine/async/task.h"

namespace Brimvale {

/// The numbers appear in the ads configuration. Only `CrossPromo` and `Mediation` have a network in this app.
enum class AdNetworkType {
  CrossPromo = 0,
  EngineMediation = 1,
  SuperAwesome = 2,
  Kidoz = 3,
  Mediation = 4,
  HuaweiPetal = 100,
  CrazyGames = 150,
  GameDistribution = 151,
  GamePix = 152,
};

template <>
inline constexpr int kHighestEnumValue<AdNetworkType> = 152;

enum class AdType { Interstitial, Rewarded };

/// A show that went wrong.
struct AdError {
  std::string error;

  std::string ToString() const { return "[Error:" + error + "]"; }
};

/// The ends of an interstitial's show.
struct InterstitialAd {
  static constexpr AdType kType = AdType::Interstitial;
  static constexpr const char* kWord = "interstitial";

  struct Shown {
    std::string ToString() const { return "[Shown]"; }
  };
  using Error = AdError;
  using IResult = std::variant<Shown, Error>;
};

/// The ends of a rewarded ad's show.
struct RewardedAd {
  static constexpr AdType kType = AdType::Rewarded;
  static constexpr const char* kWord = "rewarded";

  struct Shown {
    bool userRewarded = true;  ///< It was watched to its end.

    std::string ToString() const { return FormatText("[Shown:userRewarded={0}]", userRewarded); }
  };
  using Error = AdError;
  using IResult = std::variant<Shown, Error>;
};

/// How a unit behaves.
struct AdSettings {
  bool canLoadOutOfPlace = false;  ///< Its network may load it without being asked.
};

/// One ad unit of one network. Keep it alive until the tasks that it gives have ended.
class IAd {
 public:
  virtual ~IAd() = default;

  /// True when an ad is ready, false when there is none to be had.
  virtual Task<bool> Load() = 0;
  virtual bool IsAdLoaded() const = 0;
  virtual std::string DebugStr() const = 0;
  virtual const std::string& adUnitId() const = 0;
  virtual AdSettings settings() const = 0;
};

/// A unit of one kind: InterstitialAd or RewardedAd.
template <class Kind>
class IAdOf : public IAd {
 public:
  virtual Task<typename Kind::IResult> TryShow() = 0;
};

using IInterstitialAd = IAdOf<InterstitialAd>;
using IRewardedAd = IAdOf<RewardedAd>;

/// A source of ads.
class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;

  virtual AdNetworkType GetAdNetworkType() const = 0;
  /// Whether it can create and load units yet.
  virtual bool IsInitialized() const = 0;
  virtual std::shared_ptr<IRewardedAd> CreateRewardedAdUnit(std::string adUnitId) = 0;
  virtual std::shared_ptr<IInterstitialAd> CreateInterstitialAdUnit(std::string adUnitId) = 0;
  virtual void GameplayStart() {}
  virtual void GamePlayStop() {}
};

/// Lets an interstitial stand in a list of rewarded ads. Having seen it counts as having watched it to its end.
std::shared_ptr<IRewardedAd> AsRewardedAd(std::shared_ptr<IInterstitialAd> interstitialAd);

/// Keeps `owner` alive for as long as `work` runs.
template <class T>
Task<T> Holding([[maybe_unused]] std::shared_ptr<const void> owner, Task<T> work) {
  co_return co_await work;
}

}  // namespace Brimvale
