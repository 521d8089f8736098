/*
 * Merges what several parts make of one contact into a single set of handlers, and writes
 * interaction flags as text. Combine moves the parts into one constant list, and each handler it
 * makes shares that list and calls the matching handler of each part in order. The list lives
 * until the last such handler, or a call still running, lets go of it.
 */
#include "game/interaction/resolved_interactions.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/text.h"

namespace Vozira {
namespace {

using Parts = std::shared_ptr<const std::vector<ResolvedInteractions>>;

/// From the lowest flag up.
constexpr std::array kFlagNames{
    "AddClothing",     "HoldInHands",       "Weighting", "Snapping",      "LiquidPouring",        "Trashcan",
    "ZoneInteraction", "CharacterClothing", "Eating",    "OverlaySprite", "ObjectStateController"};

template <class Handler>
bool AnyHas(const Parts& parts, Handler ResolvedInteractions::* handler) {
  // Lets a combined handler stay empty when no part has one, so that testing it still tells
  // whether there is anything to run.
  return std::ranges::any_of(*parts, [handler](const ResolvedInteractions& part) { return !!(part.*handler); });
}

// A handler may end the interaction, and so free the closure that is running. Each therefore takes the list by value.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void RunEach(Parts parts, std::function<void()> ResolvedInteractions::* handler) {
  for (const ResolvedInteractions& part : *parts) {
    if (part.*handler) (part.*handler)();
  }
}

OnReleaseResult ReleaseEach(Parts parts) {  // NOLINT(performance-unnecessary-value-param)
  OnReleaseResult result = OnReleaseResult::ShouldDrop;
  for (const ResolvedInteractions& part : *parts) {
    // There is no early return, as later parts must hear of the release too. ShouldDrop, Handled,
    // ShouldDrop gives Handled; parts without a release handler count for nothing.
    if (part.onRelease && part.onRelease() == OnReleaseResult::Handled) result = OnReleaseResult::Handled;
  }
  return result;
}

}  // namespace

std::string FlagsText(InteractionType type) {
  std::vector<const char*> names;
  for (std::size_t bit = 0; bit < kFlagNames.size(); ++bit) {
    // The shift binds tighter than the `&`. For 72, which is 8 + 64, bits 3 and 6 are set, which
    // gives Snapping and ZoneInteraction. A flag without a name at its index would be left out.
    if (static_cast<int>(type) >> bit & 1) names.push_back(kFlagNames[bit]);
  }
  return names.empty() ? "None" : JoinText(names);
}

ResolvedInteractions ResolvedInteractions::Combine(std::vector<ResolvedInteractions> parts) {
  const Parts shared = std::make_shared<const std::vector<ResolvedInteractions>>(std::move(parts));
  ResolvedInteractions combined;
  for (const ResolvedInteractions& part : *shared) combined.type = combined.type | part.type;
  // These three share one signature, so one loop serves them; onRelease returns a result and is
  // set apart.
  for (const auto handler : {&ResolvedInteractions::onTriggerEnter, &ResolvedInteractions::onTriggerStay,
                             &ResolvedInteractions::onTriggerExit}) {
    if (AnyHas(shared, handler)) combined.*handler = [shared, handler] { RunEach(shared, handler); };
  }
  if (AnyHas(shared, &ResolvedInteractions::onRelease)) combined.onRelease = [shared] { return ReleaseEach(shared); };
  return combined;
}

std::string ResolvedInteractions::ToString() const {
  return FormatText("ResolvedInteractions({}, onTriggerEnter={}, onTriggerExit={}, onTriggerStay={}, onRelease={})",
                    FlagsText(type), !!onTriggerEnter, !!onTriggerExit, !!onTriggerStay, !!onRelease);
}

}  // namespace Vozira
