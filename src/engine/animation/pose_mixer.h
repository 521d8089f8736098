#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/animated_property.h"
#include "engine/content/validation.h"

namespace Engine {

/// Blends clips into one pose and writes it to an entity and those below it.
///
/// A pose starts from the values that the properties had before the first clip touched them. Each layer covers what
/// lies beneath it as far as its weights go. A property that no clip drives any more goes back to rest, once, and is
/// then left alone.
class PoseMixer {
 public:
  /// What is wrong with playing the clip on `root`.
  static std::vector<CustomError> Check(Entity& root, const AnimationClip& clip);

  /// Adds to the open layer, whose weights must not add up to more than 1. A track that fits nothing is logged once.
  void Add(Entity& root, const AssetRef<AnimationClip>& clip, float time, float weight);
  void CloseLayer();
  /// Writes the closed layers and starts the next pose.
  void Apply();

 private:
  /// What a stepped channel shows when no clip has chosen anything.
  static constexpr float kNoChoice = -1;

  /// One number or one stepped value, and its part of the pose in the making.
  struct Channel {
    bool isStepped() const { return !choices.empty(); }
    void Add(float sample, float weight);
    void CloseLayer();
    void Apply();

    std::string name;
    float rest = kNoChoice;
    std::function<void(float)> writeNumber;
    AnimatedChoice choice;
    std::vector<const StoredValue*> choices;  ///< A stepped channel's value is an index into it.

    float value = rest;
    float shown = rest;
    bool isDriven = false;
    bool wasDriven = false;
    float layerWeight = 0;
    float layerValue = 0;  ///< The weighted sum, or the heaviest choice.
    float heaviestWeight = 0;
  };

  /// Leads one number of a track to its channel.
  struct Wire {
    Channel* channel;
    float bias;
  };

  /// The wires of a clip, for each of its tracks.
  struct Wiring {
    AssetRef<AnimationClip> clip;
    std::vector<std::vector<Wire>> tracks;
  };

  const Wiring& WiringOf(Entity& root, const AssetRef<AnimationClip>& clip);
  std::vector<Wire> Connect(Entity& root, const AnimationTrack& track);
  Channel& Share(Channel channel);

  std::deque<Channel> _channels;
  std::map<const AnimationClip*, Wiring> _wirings;
};

}  // namespace Engine
