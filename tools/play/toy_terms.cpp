// How the toys are playing.
#include <fmt/format.h>

#include "game/objects/interactable_object_holder.h"
#include "game/toys/football.h"
#include "play/player.h"
#include "play/targets.h"

namespace Vozira::Play {
namespace {

/// Units a second by which a ball's speed may differ from the one a script names: a frame's friction and more.
constexpr float kSpeedTolerance = 0.25f;

const FootballInit* BallOf(const Entity& entity) {
  const auto* holder = entity.GetComponent<InteractableObjectHolder>();
  return holder ? dynamic_cast<const FootballInit*>(holder->interactableInit()) : nullptr;
}

/// The first ball of that name rolls, and at about the speed named, if one is.
Finding Rolls(Player&, Words& words) {
  const std::string name = words.Next("a name");
  const Option<float> wanted = words.empty() ? None : Some(words.NextNumber("a speed"));
  for (const Entity* entity : FindEntities(name)) {
    const FootballInit* ball = BallOf(*entity);
    if (!ball) continue;
    const float speed = ball->speed();
    const bool holds = wanted ? speed > 0 && std::abs(speed - *wanted) <= kSpeedTolerance : speed > 0;
    return {holds, fmt::format("`{}` rolls at {:.2f} units a second", name, std::max(speed, 0.0f))};
  }
  throw UnknownTarget(name);
}

}  // namespace

void AddToyTerms(Vocabulary& vocabulary) {
  vocabulary.facts.push_back(
      {"rolling NAME [SPEED]", "this ball rolls, at about so many units a second if given", Rolls});
}

}  // namespace Vozira::Play
