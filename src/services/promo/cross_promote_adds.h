// The full-screen promos that the game's own ad network shows, and how one is picked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/option.h"
#include "engine/render/sprite.h"
#include "services/language/localized_text.h"
#include "toolkit/components/instance_scene_behaviour.h"

namespace Brimvale {

/// One promo of the packaged list "CrossPromoAdds". Stored weights refer to it by `Name`.
struct CrossPromoteAddInfo {
  std::string Name;
  AssetRef<Sprite> Image;  ///< The big picture.
  AssetRef<Sprite> Icon;
  LocalizedString Title;
  std::string Url;  ///< Empty for this game's own store page.

  void Describe(Fields& fields);
};

/// The packaged list of promos.
class CrossPromoteAddsInfo final : public Asset {
 public:
  void Describe(Fields& fields) override;
  const std::vector<CrossPromoteAddInfo>& adds() const { return Adds; }

 private:
  std::vector<CrossPromoteAddInfo> Adds;
};

/// The promo picked for a showing.
struct CrossPromoteAddData {
  std::string Name;
  AssetRef<Sprite> Image;
  AssetRef<Sprite> Icon;
  std::string Title = "Zibo Lantern Town";  ///< A text key once picked.
  std::string Url;                          ///< Empty for this game's store page.
  bool IsAllLoaded() const { return Image && Icon; }
};

/// The positions of `names` to draw from: each once, or `Weight` times where the weights text gives it more than 1.
/// A weights text that cannot be read is logged and counts every entry once.
std::vector<std::size_t> ExpandByWeights(const std::vector<std::string>& names, std::string_view weightsText);

/// Picks the promo to show, by the weights that the settings store under "CrossPromoAdWeights".
class CrossPromoteAddDataProvider final : public InstanceSceneBehaviour<CrossPromoteAddDataProvider> {
 public:
  static constexpr const char* WEIGHTS_KEY = "CrossPromoAdWeights";
  static constexpr const char* ADDS_RESOURCE = "CrossPromoAdds";

  /// None when there is no promo at all.
  Option<CrossPromoteAddData> GetAddData();
  /// Takes effect at the next start, since the list drawn from is kept for the component's life.
  static void UpdateAdsWeight(const Option<std::string>& weightsText);

 private:
  /// The list to draw from: positions in the packaged list, repeated by weight.
  const std::vector<std::size_t>& AddsInfo();

  AssetRef<CrossPromoteAddsInfo> _adds;
  Option<std::vector<std::size_t>> m_AddsInfo;
};

}  // namespace Brimvale
