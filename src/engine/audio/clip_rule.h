#pragma once

#include "engine/audio/wave_format.h"
#include "engine/content/content_check.h"

namespace Engine {

/// What is wrong with a clip, a few words each: it starts or ends away from rest (a click, unless its end runs on into
/// its start as a loop's does), carries an offset, is silent or reaches full scale. Each is heard every time it plays.
std::vector<std::string> FaultsOfClip(const Wave& wave);

/// Every WAV file of the content is a clip without those faults.
class ClipRule final : public ContentRule {
 public:
  std::vector<std::string> Check(Content& content) const override;
};

}  // namespace Engine
