#pragma once

#include <string>
#include <string_view>

#include "core/math.h"
#include "engine/content/asset.h"

namespace Vozira {

/// Names a tutorial, and counts across runs of the app how often it has been completed.
class TutorialId final : public Asset {
 public:
  void Describe(Fields& fields) override;

  const std::string& prefValName() const { return _prefValName; }
  int timesTutorialWasShown() const;
  void SetTimesTutorialWasShown(int times) const;
  void CompleteTutorialOnce() const { SetTimesTutorialWasShown(OneMore(timesTutorialWasShown())); }
  bool wasCompletedOnce() const { return WasCompletedOnce(_prefValName); }
  /// Of the tutorial whose id has this name, also where no asset of it is loaded, as in the menu.
  static bool WasCompletedOnce(std::string_view prefValName);

 private:
  static std::string SettingsKey(std::string_view prefValName) { return "totalTimesShown_" + std::string(prefValName); }

  std::string _prefValName;
};

}  // namespace Vozira
