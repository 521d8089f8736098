// Putting things on dolls as a finger does, for the tests of the whole house.
#pragma once

#include <algorithm>

#include "game/characters/character_init.h"
#include "game/characters/headgear.h"
#include "game/world/culling.h"
#include "whole_house.h"

namespace Vozira::WholeHouse {

/// Let go at once with its foot there, from wherever it stood, as a finger carries it along.
inline void LetDownAt(ObjectInit& object, Vector2 foot) {
  const float from = object.position().x;
  object.commonArgs().cullingManager.WithNothingCulledBetween(std::min(from, foot.x), std::max(from, foot.x),
                                                              [&] { WholeHouse::LetFallAt(object, foot); });
}

/// Brought to her head and let go there, as a finger does.
inline bool PutOn(CharacterInit& doll, HeadgearInit& piece) {
  piece.LeaveCarrier(true);
  piece.transform().SetPosition(doll.head().transform().position());
  doll.commonArgs().cullingManager.UpdateObject(piece);
  const Option<ResolvedInteractions> putOn = doll.head().TryApplyHeadgear(piece);
  if (!putOn || !putOn->onRelease) return false;
  putOn->onRelease();
  return true;
}

}  // namespace Vozira::WholeHouse
