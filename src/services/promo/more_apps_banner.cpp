/*
 * Shows at most one of the banner's pictures, sends a tap on it through the parental gate to a
 * store page, and blinks drawn eyes. Initialize settles the choice: a stored override goes first,
 * then the remote variant, and the resulting index decides which picture is active and whether the
 * button listens. OnTap reads that same index. The console buttons just store an override, which
 * counts from the next Initialize. The two blinkers stand apart and count down on the fixed tick.
 */
#include "services/promo/more_apps_banner.h"

#include "core/random.h"
#include "engine/content/fields.h"
#include "engine/scene/game_time.h"
#include "engine/system/platform.h"
#include "engine/system/settings_store.h"
#include "services/contracts/analytics.h"
#include "services/contracts/dev_console.h"
#include "services/contracts/operator_settings.h"
#include "services/contracts/remote_config.h"
#include "services/parents/give_way_to_popups.h"
#include "services/promo/analytics_when_ready.h"

namespace Brimvale {
namespace {

constexpr const char* kConsoleCategory = "Promo Banner";
constexpr const char* kGuiKey = "MoreAppsBanner";
constexpr MinMaxFloat kShutSeconds{0.1f, 0.25f};
constexpr MinMaxFloat kOpenSeconds{1, 6};

/// This game's own store pages.
class BannerLanternTown final : public MoreAppsBanner::IBannerType {
 public:
  std::string gPlayLink() const override { return OperatorSetting("storePage"); }
  std::string amazonLink() const override { return OperatorSetting("onlineStorePage"); }
  std::string iosLink() const override { return OperatorSetting("storePage"); }
};

float DrawPhase(bool isShut) {
  const MinMaxFloat range = isShut ? kShutSeconds : kOpenSeconds;
  return Random::Range(range.min, range.max);
}

}  // namespace

void MoreAppsBanner::Banner::Describe(Fields& fields) {
  fields.Add("_bannerTransform", _bannerTransform).Required();
  fields.Add("_bannerType", _bannerType);
}

// The result is a position in `banners`, so the order in which that list is filled matters. The
// default variant "Meadow_2" gives 1, and an unlisted name gives -1, which hides the banner.
int MoreAppsBanner::IndexOfVariant(std::string_view variant) {
  if (variant == "ZLT") return 0;
  if (variant == "Meadow_2") return 1;
  return -1;
}

const MoreAppsBanner::IBannerType& MoreAppsBanner::TypeOf(BannerType type) {
  static const BannerLanternTown lanternTown;
  switch (type) {
    case BannerType::LanternTown: return lanternTown;
  }
  throw ExhaustiveMatchError(type);
}

void MoreAppsBanner::Describe(Fields& fields) {
  fields.Add("button", button).Required();
  fields.Add("banners", banners);
}

std::vector<CustomError> MoreAppsBanner::Validate() const {
  // ChooseIndex can return 0 or 1 and OnTap indexes the list with it, so both entries must exist.
  if (banners.size() == kBannerCount) return {};
  return {{FormatText("Wrong size of {0} array.\nCurrent size: {1},\nrequired size: {2}", "banners", banners.size(),
                      kBannerCount)}};
}

void MoreAppsBanner::Initialize(Handle<IKidLock> kidLock) {
  _kidLock = kidLock;
  AddConsoleButtons();
  _index = ChooseIndex();
  if (_index >= 0) button->onClick().Subscribe(tracker(), [this] { OnTap(); });
  // With `_index` at -1 no j matches, so every picture is switched off.
  for (std::size_t j = 0; j < banners.size(); ++j) {
    banners[j]._bannerTransform->SetActive(static_cast<int>(j) == _index);
  }
  GiveWayToPopups(kGuiKey, tracker());
}

void MoreAppsBanner::AddConsoleButtons() {
  const int override = SettingsStore::Current().GetInt(BANNER_OVERRIDE_PREF_KEY);
  const auto writer = [](int value) {
    return [value] { SettingsStore::Current().SetInt(BANNER_OVERRIDE_PREF_KEY, value); };
  };
  DevConsole& console = DevConsole::Instance();
  console.CreateButton("Override promo to A", kConsoleCategory, writer(1));
  console.CreateButton("Override promo to B", kConsoleCategory, writer(2));
  if (override != 0) {
    console.CreateButton(FormatText("Remove override ({0})", override == 1 ? "A" : "B"), kConsoleCategory, writer(0));
  }
}

int MoreAppsBanner::ChooseIndex() {
  const int override = SettingsStore::Current().GetInt(BANNER_OVERRIDE_PREF_KEY);
  // Stored values are one above the index: 1 (A) gives 0 and 2 (B) gives 1. An override returns
  // before the analytics step below, so it is not reported as a remote variant.
  if (override == 1 || override == 2) return override - 1;
  if (override != 0) return -1;
  const std::string variant =
      RemoteConfig::instance().string_().GetUnreliableOpt(MOREAPPS_BANNER_KEY).GetOrElse(kDefaultVariant);
  // The key is written inside the callback, after the event, so a launch that ends before
  // analytics is usable tries again next time.
  if (!SettingsStore::Current().HasKey(MOREAPPS_BANNER_KEY.key)) {
    WhenAnalyticsUsable(lifetime(), [variant] {
      Analytics::instance().LogEvent("C_RC_MOREAPPS_BANNER_" + variant);
      SettingsStore::Current().SetString(MOREAPPS_BANNER_KEY.key, variant);
    });
  }
  return IndexOfVariant(variant);
}

void MoreAppsBanner::OnTap() {
  Analytics::instance().LogEvent("MA_Promo_Click");
  OpenAddressBehindGate(_kidLock, TypeOf(banners.at(static_cast<std::size_t>(_index))._bannerType).gPlayLink(), [] {
    Analytics::instance().LogEvent("MA_Promo_ClickKidLockSolved");
    Log::Info("Banner pressed");
  });
}

void EyesBlinker::Describe(Fields& fields) {
  fields.Add("_eyesOpen", _eyesOpen).Required();
  fields.Add("_eyesClosed", _eyesClosed).Required();
}

// `_time` starts at 0, so the first tick already flips the eyes to open and draws a phase of 1 to
// 6 seconds; the next flip shuts them for 0.1 to 0.25.
void EyesBlinker::OnFixedUpdate() {
  _time -= Time::kFixedDeltaTime;
  if (_time >= 0) return;
  _areEyesOpenedNow = !_areEyesOpenedNow;
  _eyesOpen->SetActive(_areEyesOpenedNow);
  _eyesClosed->SetActive(!_areEyesOpenedNow);
  _time = DrawPhase(!_areEyesOpenedNow);
}

void EyesBlinker2::Describe(Fields& fields) { fields.Add("_eyes", _eyes).Required(); }

void EyesBlinker2::OnFixedUpdate() {
  _time -= Time::kFixedDeltaTime;
  if (_time >= 0) return;
  _frame = (_frame + 1) % 2;
  _time = DrawPhase(_frame == 1);
  const std::vector<Entity*> eyes = _eyes->entity().children();
  // Just the child at `_frame` stays active, so a third or later child would stay hidden.
  for (std::size_t i = 0; i < eyes.size(); ++i) eyes[i]->SetActive(static_cast<int>(i) == _frame);
}

}  // namespace Brimvale
