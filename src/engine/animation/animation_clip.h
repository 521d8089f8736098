#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/field_value.h"
#include "engine/tweening/keyframe.h"

namespace Engine {

/// The keys of one property of one entity.
struct AnimationTrack {
  /// Numbers, vectors and colours blend. Anything else jumps from key to key.
  bool isStepped() const { return !choices.empty(); }
  Vector4 Evaluate(float time) const;

  std::string entityPath;  ///< From the entity that plays the clip; empty for that one itself.
  std::string property;
  std::vector<Keyframe<Vector4>> keys;
  int width = 1;                     ///< How many of each key's numbers were written.
  std::vector<StoredValue> choices;  ///< What the keys of a stepped track give; their x is an index into it.
};

/// For a component that wants the events of the clips that play on its entity.
class IAnimationEventListener {
 public:
  virtual void OnAnimationEvent(std::string_view name) = 0;

 protected:
  ~IAnimationEventListener() = default;
};

/// Keyframed motion for an entity and those below it.
///
///     {"type": "AnimationClip", "loop": true, "ease": "InOutSine", "events": [[0.5, "Play"]], "tracks": {
///        "scale": [[0, 1], [0.5, [1.1, 0.9], "OutBack"], [1, 1]],
///        "Body/Arm:rotation": 40,
///        "Face:SpriteRenderer.color.a": [[0, 1], [1, 0]]}}
///
/// A track is named "path:property" and holds keys or one constant. A property is `position`, `offset` (from the rest
/// position), `rotation`, `scale`, `active`, or a component's type and then `enabled` or one of its fields. A last
/// ".x" or ".a" picks one number, and numbers that a key leaves off are left alone.
class AnimationClip final : public Asset {
 public:
  /// A time and the name that listeners get then.
  using Event = std::pair<float, std::string>;

  /// In seconds. Unless content says otherwise, it ends with its last key or event.
  float length() const { return _length; }
  bool loops() const { return _loops; }
  const std::vector<AnimationTrack>& tracks() const { return _tracks; }

  /// The time within the clip after playing for `seconds`. Its very end does not yet wrap round to the start.
  float TimeAfter(double seconds) const;
  /// Appends the events that playing passes, forwards or backwards: those at `from`, but not those at `to`.
  void CollectEvents(double from, double to, std::vector<std::string>& names) const;

  void Describe(Fields& fields) override;

 private:
  float _length = 0;
  bool _loops = false;
  std::vector<AnimationTrack> _tracks;
  std::vector<Event> _events;
};

}  // namespace Engine
