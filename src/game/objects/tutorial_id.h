#pragma once

#include <string>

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

 private:
  std::string settingsKey() const { return "totalTimesShown_" + _prefValName; }

  std::string _prefValName;
};

}  // namespace Vozira
