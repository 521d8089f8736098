/*
 * Gathers weighted samples in channels, one for each animated number or stepped property, and
 * writes the result to the entities. The first `Add` of a clip wires its tracks to channels, which
 * are shared by name so that clips driving the same property blend. `Add` fills the open layer,
 * `CloseLayer` lays it over the pose so far, and `Apply` writes the pose and starts the next from
 * rest. A layer left open is missing from what `Apply` writes.
 */
#include "engine/animation/pose_mixer.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/log.h"
#include "engine/scene/entity.h"

namespace Engine {
namespace {

Entity& TargetOf(Entity& root, const AnimationTrack& track) {
  Entity* target = track.entityPath.empty() ? &root : root.Find(track.entityPath);
  if (!target) throw ContentError("there is no such entity");
  return *target;
}

std::string Complaint(const Entity& root, const AnimationClip& clip, const AnimationTrack& track,
                      const ContentError& error) {
  return fmt::format("Clip `{}` on `{}`, track `{}:{}`: {}", clip.path(), root.path(), track.entityPath, track.property,
                     error.what());
}

// Finding the numbers is test enough for a plain track. For a stepped one each choice is written
// and taken back at once, so that one that does not fit can throw.
void TryOut(Entity& target, const AnimationTrack& track) {
  if (!track.isStepped()) {
    FindAnimatedNumbers(target, track);
    return;
  }
  const AnimatedChoice choice = FindAnimatedChoice(target, track);
  for (const StoredValue& value : track.choices) {
    choice.write(value);
    choice.restore();
  }
}

}  // namespace

std::vector<CustomError> PoseMixer::Check(Entity& root, const AnimationClip& clip) {
  std::vector<CustomError> errors;
  for (const AnimationTrack& track : clip.tracks()) {
    // Caught for each track, so one bad track does not hide the complaints about the others.
    try {
      TryOut(TargetOf(root, track), track);
    } catch (const ContentError& error) {
      errors.push_back({Complaint(root, clip, track, error)});
    }
  }
  return errors;
}

void PoseMixer::Add(Entity& root, const AssetRef<AnimationClip>& clip, float time, float weight) {
  // A clip without weight is not even wired, and does not mark its channels as driven.
  if (weight <= 0) return;
  const Wiring& wiring = WiringOf(root, clip);
  for (std::size_t track = 0; track < wiring.tracks.size(); ++track) {
    const Vector4 sample = clip->tracks()[track].Evaluate(time);
    for (int number = 0; const Wire& wire : wiring.tracks[track])
      wire.channel->Add(sample[number++] + wire.bias, weight);
  }
}

void PoseMixer::CloseLayer() {
  for (Channel& channel : _channels) channel.CloseLayer();
}

void PoseMixer::Apply() {
  // By index, since switching an entity on runs hooks, which may bring new clips.
  for (std::size_t i = 0; i < _channels.size(); ++i) Log::Guard([&] { _channels[i].Apply(); });
}

const PoseMixer::Wiring& PoseMixer::WiringOf(Entity& root, const AssetRef<AnimationClip>& clip) {
  // Looked up by the clip alone: `root` counts only the first time, so a mixer serves a single
  // root.
  const auto [place, isNew] = _wirings.try_emplace(clip.get());
  Wiring& wiring = place->second;
  if (!isNew) return wiring;

  wiring.clip = clip;
  for (const AnimationTrack& track : clip->tracks()) {
    // Added before connecting, so a track that fails keeps an empty list and the indices still
    // match the clip's tracks.
    std::vector<Wire>& wires = wiring.tracks.emplace_back();
    try {
      wires = Connect(root, track);
    } catch (const ContentError& error) {
      Log::Error(Complaint(root, *clip, track, error));
    }
  }
  return wiring;
}

std::vector<PoseMixer::Wire> PoseMixer::Connect(Entity& root, const AnimationTrack& track) {
  Entity& target = TargetOf(root, track);
  const std::string prefix = track.entityPath + ":";
  if (track.isStepped()) {
    Channel& channel = Share({.name = prefix + track.property, .choice = FindAnimatedChoice(target, track)});
    // Clips share the channel's list, so each needs its own start: after a clip with 3 choices the
    // next gets a bias of 3, and its sample 1 means index 4.
    const auto firstChoice = static_cast<float>(channel.choices.size());
    for (const StoredValue& choice : track.choices) channel.choices.push_back(&choice);
    return {{&channel, firstChoice}};
  }

  std::vector<Wire> wires;
  for (const AnimatedNumber& number : FindAnimatedNumbers(target, track)) {
    Channel& channel = Share({.name = prefix + number.name, .rest = number.rest, .writeNumber = number.write});
    // The channel's rest, not the number's, which may have been read after another clip had
    // already moved the property.
    wires.push_back({&channel, number.isOffset ? channel.rest : 0});
  }
  return wires;
}

PoseMixer::Channel& PoseMixer::Share(Channel channel) {
  // Wires point at channels, and appending to a deque leaves those pointers valid.
  const auto known = std::ranges::find(_channels, channel.name, &Channel::name);
  return known != _channels.end() ? *known : _channels.emplace_back(std::move(channel));
}

void PoseMixer::Channel::Add(float sample, float weight) {
  layerWeight += weight;
  if (!isStepped()) {
    // Samples of 10 at 0.25 and 20 at 0.75 add up to 17.5. Choices cannot be mixed, so the
    // heaviest wins, and the later one on a tie.
    layerValue += sample * weight;
  } else if (weight >= heaviestWeight) {
    heaviestWeight = weight;
    layerValue = sample;
  }
}

void PoseMixer::Channel::CloseLayer() {
  if (layerWeight == 0) return;
  // A value of 4 under a layer of weight 0.25 and sum 2 becomes 4 * 0.75 + 2 = 5. A choice shows
  // only if it weighs at least as much as what is left uncovered.
  const float uncovered = 1 - layerWeight;
  if (!isStepped()) {
    value = value * uncovered + layerValue;
  } else if (heaviestWeight >= uncovered) {
    value = layerValue;
  }
  isDriven = true;
  layerWeight = layerValue = heaviestWeight = 0;
}

void PoseMixer::Channel::Apply() {
  const float pose = std::exchange(value, rest);
  // The pose after the last driven one is due too, and as nothing was laid over it, it writes the
  // rest value.
  const bool isDue = isDriven || wasDriven;
  wasDriven = std::exchange(isDriven, false);
  if (!isDue) return;
  if (!isStepped()) return writeNumber(pose);
  if (std::exchange(shown, pose) == pose) return;
  pose == kNoChoice ? choice.restore() : choice.write(*choices[static_cast<std::size_t>(pose)]);
}

}  // namespace Engine
