#pragma once

#include "game/liquids/liquid_state.h"

namespace Vozira {

/// Both sides of a pour after one frame of it.
struct LiquidTransfer {
  LiquidState source;
  LiquidState target;

  bool operator==(const LiquidTransfer&) const = default;
};

/// One frame of pouring from `source` into `target`, at most `maxTransferSpeed` containers a second for `deltaTime`
/// seconds. The same drink flows into its own layer; a new drink starts a layer on top, and a fourth layer pushes out
/// the bottom one. A new drink poured onto others mixes in at half speed, pushing them down until all hold equal
/// shares, or all of it when `allowFillingSameLiquidAgain`.
LiquidTransfer TransferLiquids(const LiquidState& source, const LiquidState& target, float maxTransferSpeed,
                               bool allowFillingSameLiquidAgain, float deltaTime);
/// The same, for the frame that is running.
LiquidTransfer TransferLiquids(const LiquidState& source, const LiquidState& target, float maxTransferSpeed,
                               bool allowFillingSameLiquidAgain);

}  // namespace Vozira
