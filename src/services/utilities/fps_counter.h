#pragma once

#include <deque>

#include "engine/async/task.h"
#include "engine/ui/text.h"

namespace Brimvale {

/// Shows the frame rate over everything, for quality control.
class FpsCounter final : public Component {
 public:
  static constexpr std::size_t FRAME_COUNT_TO_AVERAGE_FROM = 10;
  static constexpr float UPDATE_INTERVAL = 1;

  /// Shows the one overlay, for the rest of the run.
  static void Instantiate();

  void OnStart() override;
  void OnUpdate() override;

 private:
  Task<> ShowAverages(Handle<Text> label);

  std::deque<float> _frameRates;
};

}  // namespace Brimvale
