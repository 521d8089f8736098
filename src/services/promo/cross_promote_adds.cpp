/*
 * Picks which promo the game's own network shows. The packaged list is read once and turned into a
 * list of positions in which heavier promos occur more often, so a plain even draw follows the
 * weights. The weights are a JSON text in the settings store, written by UpdateAdsWeight and read
 * when the first promo is picked.
 */
#include "services/promo/cross_promote_adds.h"

#include <algorithm>

#include "core/lists.h"
#include "core/log.h"
#include "engine/content/fields.h"
#include "engine/system/json.h"
#include "engine/system/settings_store.h"
#include "services/assets/resources.h"

namespace Brimvale {
namespace {

constexpr long long kMaxCopies = 1000;  ///< A weight above this counts as this, so that no text can fill the memory.

/// How often the weights text wants each name, in its order. The first weight of a name counts.
std::vector<std::pair<std::string, long long>> ReadWeights(std::string_view weightsText) {
  std::vector<std::pair<std::string, long long>> weights;
  // The text {"Weights":[{"Name":"Attic","Weight":3}]} gives the single pair Attic and 3. A
  // missing key or a wrong type throws, which ExpandByWeights catches.
  const Json parsed = ParseJson(weightsText);
  for (const Json& weight : parsed.at("Weights")) {
    weights.emplace_back(weight.at("Name").get<std::string>(), weight.at("Weight").get<long long>());
  }
  return weights;
}

}  // namespace

void CrossPromoteAddInfo::Describe(Fields& fields) {
  fields.Add("Name", Name).NonEmpty();
  fields.Add("Image", Image).Required();
  fields.Add("Icon", Icon).Required();
  fields.Add("Title", Title);
  fields.Add("Url", Url);
}

void CrossPromoteAddsInfo::Describe(Fields& fields) { fields.Add("Adds", Adds); }

std::vector<std::size_t> ExpandByWeights(const std::vector<std::string>& names, std::string_view weightsText) {
  std::vector<std::pair<std::string, long long>> weights;
  if (!weightsText.empty()) {
    try {
      // Assigned only once the whole text has been read, so one bad entry leaves no weights at all
      // rather than some of them.
      weights = ReadWeights(weightsText);
    } catch (const std::exception& failure) {
      Log::Error(
          FormatText("The stored promo weights cannot be read, so every promo counts once: {0}", failure.what()));
    }
  }
  std::vector<std::size_t> expanded;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto weight = std::ranges::find(weights, names[i], &std::pair<std::string, long long>::first);
    // With the names Attic, Cellar and Porch and the weights Attic 3 and Porch 0, the result is 0,
    // 0, 0, 1, 2: a weight below 1 is raised to 1, so weights cannot remove a promo.
    const long long copies = weight != weights.end() ? std::clamp(weight->second, 1LL, kMaxCopies) : 1;
    expanded.insert(expanded.end(), static_cast<std::size_t>(copies), i);
  }
  return expanded;
}

const std::vector<std::size_t>& CrossPromoteAddDataProvider::AddsInfo() {
  // An empty list is kept too, so a resource that did not load is not tried again.
  if (m_AddsInfo) return *m_AddsInfo;
  _adds = LoadResource<CrossPromoteAddsInfo>(ADDS_RESOURCE);
  std::vector<std::string> names;
  if (_adds) std::ranges::transform(_adds->adds(), std::back_inserter(names), &CrossPromoteAddInfo::Name);
  m_AddsInfo = Some(ExpandByWeights(names, SettingsStore::Current().GetString(WEIGHTS_KEY)));
  return *m_AddsInfo;
}

Option<CrossPromoteAddData> CrossPromoteAddDataProvider::GetAddData() {
  const std::vector<std::size_t>& list = AddsInfo();
  if (list.empty()) return None;
  // The positions index the very list they were built from, which is why `_adds` is kept beside
  // them.
  const CrossPromoteAddInfo& entry = _adds->adds().at(RandomItem(list));
  CrossPromoteAddData data;
  data.Name = entry.Name;
  data.Image = entry.Image;
  data.Icon = entry.Icon;
  data.Title = entry.Title.unsafe_notTraslaatedString();
  data.Url = entry.Url;
  return Some(std::move(data));
}

void CrossPromoteAddDataProvider::UpdateAdsWeight(const Option<std::string>& weightsText) {
  // A missing or empty text leaves the stored weights as they are.
  if (!weightsText || weightsText->empty()) return;
  SettingsStore& settings = SettingsStore::Current();
  settings.SetString(WEIGHTS_KEY, *weightsText);
  settings.Save();
}

}  // namespace Brimvale
