#pragma once

#include <list>
#include <string>
#include <string_view>

#include "engine/animation/animation_driver.h"

namespace Engine {

/// One clip of a player, and how far it has got.
class ClipState {
 public:
  ClipState(std::string name, AssetRef<AnimationClip> clip) : _name(std::move(name)), _clip(std::move(clip)) {}

  const std::string& name() const { return _name; }
  const AssetRef<AnimationClip>& clip() const { return _clip; }
  float length() const { return _clip->length(); }
  /// Also while it fades out.
  bool isPlaying() const { return _isPlaying; }

  /// In seconds. That of a looping clip keeps growing.
  float time() const { return static_cast<float>(_time); }
  void SetTime(float seconds) { _time = seconds; }
  /// 0 at the start and 1 at the end.
  float normalizedTime() const { return length() > 0 ? time() / length() : 0; }
  void SetNormalizedTime(float share) { SetTime(share * length()); }

  float speed() const { return _speed; }
  /// 0 holds the pose, and a negative speed plays backwards.
  void SetSpeed(float speed) { _speed = speed; }

 private:
  friend class ClipPlayer;

  /// A clip that does not loop is at the end towards which it plays.
  bool isSpent() const;
  void Stop();

  std::string _name;
  AssetRef<AnimationClip> _clip;
  double _time = 0;
  float _speed = 1;
  float _weight = 0;
  bool _isPlaying = false;
};

/// Plays clips by name, one at a time but for cross-fades. A clip that ends leaves its last pose.
///
/// Disabling it pauses it; deactivating its entity stops it, but for a loop. A clip that plays once then shows the pose
/// it was on its way to, as culling or a storey left behind would otherwise keep a tap's sway half done; a loop waits
/// where it stood, and plays on once the entity is back. Content gives "clip", "clips" and "playOnEnable".
class ClipPlayer final : public AnimationDriver {
 public:
  /// A clip as content lists it: under a name of its own, or else under the asset's.
  struct NamedClip {
    std::string name;
    AssetRef<AnimationClip> clip;
  };

  /// Throws when it has no clips.
  ClipState& defaultState();
  /// Null when there is none of that name.
  ClipState* FindState(std::string_view name);
  /// The default one comes first.
  std::list<ClipState>& states() { return _states; }

  /// Replaces any clip of that name. The first clip is the default one.
  ClipState& AddClip(AssetRef<AnimationClip> clip, std::string name);
  void RemoveClip(std::string_view name);

  // These go on from the clip's time, which is 0 once it has stopped. They answer whether there is such a clip.

  bool Play() { return !_states.empty() && Play(defaultState().name()); }
  bool Play(std::string_view name) { return CrossFade(name, 0); }
  bool CrossFade(std::string_view name, float seconds);
  /// Plays it under its own name, adding it first if need be.
  void Play(const AssetRef<AnimationClip>& clip);

  /// Stops and rewinds every clip, and leaves the pose as it is.
  void Stop();
  /// Never while the player is switched off, so that waiting for the end cannot hang.
  bool isPlaying() const;

  /// Sets the time of every clip and shows the pose at once, playing or not.
  void SetNormalizedTime(float share);
  void Rewind() { SetNormalizedTime(0); }
  /// Shows the pose at once: that of the clips that play, or else that of the default clip.
  void Sample();

  bool playsOnEnable() const { return _playsOnEnable; }
  void SetPlaysOnEnable(bool plays) { _playsOnEnable = plays; }

  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Advance(float seconds) override;
  /// Puts the clip that fades in, if it plays once, at the end towards which it plays, in full.
  void ShowWhereItEnds();
  void Fade(float share);
  bool hasPlayingClip() const;

  AssetRef<AnimationClip> _defaultClip;
  std::vector<NamedClip> _listedClips;
  bool _playsOnEnable = false;

  std::list<ClipState> _states;
  ClipState* _current = nullptr;  ///< The one that is fading in, or has done so.
  float _fadeSecondsLeft = 0;
};

}  // namespace Engine
