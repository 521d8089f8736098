#pragma once

#include <string>
#include <vector>

namespace Pack {

/// A chain of SoX effects, word by word.
using Effects = std::vector<std::string>;

/// What a .sound file asks for, with its notes spelt out as voices.
struct SoundRecipe {
  /// One synthesised sound in the mix.
  struct Voice {
    double startSeconds = 0;
    Effects effects;
  };

  static SoundRecipe Parse(const std::string& text);

  std::vector<Voice> voices;
  Effects master;
  double loopSeconds = 0;  ///< 0 for a sound that plays once.
  double peakDecibels = -12;
};

}  // namespace Pack
