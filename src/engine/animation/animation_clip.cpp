#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/tweening/keyframe_reader.h"

namespace Engine {
namespace {

/// The "tracks" of a clip, with the ease of those keys that name none.
struct TrackList {
  std::vector<AnimationTrack>& tracks;
  Ease ease;
};

/// How many numbers the value has; 0 for one that does not blend.
int WidthOf(const FieldValue& value) {
  if (value.isNumber()) return 1;
  if (value.isList()) return static_cast<int>(value.size());
  return value.isText() && value.AsText().starts_with('#') ? 4 : 0;
}

/// Reads one value of a track, which takes its width from the first.
Vector4 ReadTrackValue(const FieldValue& value, AnimationTrack& track, bool isFirst) {
  const int width = WidthOf(value);
  const bool spreads = width > 0 && track.width > 0 && (width == 1 || track.width == 1);
  if (!isFirst && width != track.width && !spreads) value.Fail("expected a value like the track's first");
  track.width = isFirst ? width : std::max(track.width, width);

  if (width == 0) {
    track.choices.emplace_back(value);
    return Vector4(static_cast<float>(track.choices.size() - 1));
  }
  if (value.isText()) return value.As<Color>().ToVector();
  return value.isNumber() ? Vector4(value.AsFloat()) : value.As<Vector4>();
}

AnimationTrack ReadTrack(const FieldValue& value, Ease ease) {
  const std::size_t colon = value.key().find(':');
  AnimationTrack track{.property = std::string(value.key().substr(colon + 1))};
  if (colon != std::string_view::npos) track.entityPath = value.key().substr(0, colon);

  const auto readValue = [&, isFirst = true](const FieldValue& each) mutable {
    return ReadTrackValue(each, track, std::exchange(isFirst, false));
  };
  if (value.isList() && (value.size() == 0 || value[0].isList())) {
    track.keys = ReadKeys<Vector4>(value, readValue, ease);
  } else {
    track.keys = {{0, ReadTrackValue(value, track, true)}};
  }
  return track;
}

}  // namespace

template <>
struct FieldReader<TrackList> {
  static void Read(const FieldValue& value, TrackList& list) {
    if (!value.isObject()) value.Fail("expected an object");
    for (std::size_t i = 0; i < value.size(); ++i) list.tracks.push_back(ReadTrack(value[i], list.ease));
  }
};

Vector4 AnimationTrack::Evaluate(float time) const {
  if (!isStepped()) return SampleKeys(keys, time);
  const auto next = std::ranges::upper_bound(keys.begin() + 1, keys.end(), time, {}, &Keyframe<Vector4>::time);
  return std::prev(next)->value;
}

float AnimationClip::TimeAfter(double seconds) const {
  const bool wraps = _loops && _length > 0 && (seconds < 0 || seconds > _length);
  return static_cast<float>(wraps ? seconds - _length * std::floor(seconds / _length) : Clamp(seconds, 0, _length));
}

void AnimationClip::CollectEvents(double from, double to, std::vector<std::string>& names) const {
  const double direction = to < from ? -1 : 1;
  for (const auto& [time, name] : _events) {
    double ahead = (time - from) * direction;
    if (_loops && _length > 0) ahead -= _length * std::floor(ahead / _length);
    if (ahead >= 0 && ahead < std::abs(to - from)) names.push_back(name);
  }
}

void AnimationClip::Describe(Fields& fields) {
  TrackList list{_tracks, Ease::Linear};
  fields.Add("ease", list.ease);
  fields.Add("tracks", list);
  fields.Add("events", _events);
  fields.Add("loop", _loops);
  if (fields.isLoading()) {
    for (const AnimationTrack& track : _tracks) _length = std::max(_length, track.keys.back().time);
    for (const auto& [time, name] : _events) _length = std::max(_length, time);
  }
  fields.Add("length", _length).NotNegative();
}

}  // namespace Engine
