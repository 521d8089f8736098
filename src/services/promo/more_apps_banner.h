#pragma once

#include <string>
#include <vector>

#include "engine/content/validation.h"
#include "services/contracts/config_value.h"
#include "services/contracts/kid_lock.h"
#include "toolkit/ui/ui_button.h"

namespace Brimvale {

/// A small banner on the main screen that leads, behind the parental gate, to a store page. Which of its pictures
/// shows, if any, is decided once a launch by the remote value or by a tester's override.
class MoreAppsBanner final : public Component, public ICustomValidation {
 public:
  static constexpr RemoteConfigKeyOptional MOREAPPS_BANNER_KEY{"MoreAppsBanner2"};
  static constexpr const char* BANNER_OVERRIDE_PREF_KEY = "banner_override_b";
  static constexpr const char* kDefaultVariant = "Meadow_2";
  static constexpr std::size_t kBannerCount = 2;

  /// Store pages of what one banner promotes.
  class IBannerType {
   public:
    virtual std::string gPlayLink() const = 0;
    virtual std::string amazonLink() const = 0;
    virtual std::string iosLink() const = 0;

   protected:
    ~IBannerType() = default;
  };

  /// What a banner promotes. There is only this game, whose store pages are the operator's settings.
  enum class BannerType { LanternTown };

  /// One picture of the banner.
  struct Banner {
    Handle<Entity> _bannerTransform;
    BannerType _bannerType = BannerType::LanternTown;

    void Describe(Fields& fields);
  };

  /// The index of the banner of a remote variant, or -1 for none.
  static int IndexOfVariant(std::string_view variant);
  static const IBannerType& TypeOf(BannerType type);

  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;
  void Initialize(Handle<IKidLock> kidLock);

  /// -1 while no banner shows.
  int chosenIndex() const { return _index; }

 private:
  static void AddConsoleButtons();
  /// Also tells analytics, once per installation, which variant the remote value named.
  int ChooseIndex();
  void OnTap();

  Handle<UIButton> button;
  std::vector<Banner> banners;

  Handle<IKidLock> _kidLock;
  int _index = -1;
};

/// Blinks a pair of eyes: open for a few seconds, shut for a moment.
class EyesBlinker final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnFixedUpdate() override;

 private:
  Handle<Entity> _eyesOpen;
  Handle<Entity> _eyesClosed;
  bool _areEyesOpenedNow = false;
  float _time = 0;  ///< Seconds left in this phase.
};

/// Blinks eyes drawn as the first two children of `_eyes`: open, then shut.
class EyesBlinker2 final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnFixedUpdate() override;

 private:
  Handle<Transform> _eyes;
  int _frame = 0;  ///< 0 open, 1 shut.
  float _time = 0;
};

}  // namespace Brimvale
