// Small drivers of a ClipPlayer. A player that stands still costs nothing in a frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/async/task.h"

namespace Quillkit {

/// Plays clips by name from "resources/Animations/<folder>/", each fading in over the one before.
class OptiListAnimation final : public Component {
 public:
  /// A name without a clip does nothing.
  void Play(const std::string& clipName);

  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override { _cleanUp.Cancel(); }

 private:
  Task<> CleanUp();
  void RemoveOlderCopies(bool evenIfPlaying);

  Handle<ClipPlayer> m_Animation;
  std::string m_InitialAnimation;
  std::string m_FolderName;

  std::vector<std::string> m_Clips;  ///< The names of its copies in the player, oldest first.
  int _copyCount = 0;
  TaskSlot _cleanUp;
};

/// Runs an action whenever progress crosses a threshold in one direction.
struct OTATimeEvent {
  bool m_Direction = true;
  float m_Ramp = 0;
  std::function<void()> Run;
  float m_Prev = -1;

  void RunIfNeeded(bool direction, float progress);
};

/// Treats the default clip as the way between two states, and runs it either way from wherever it stands.
class OptiTwoStateAnimation final : public Component {
 public:
  /// True is the clip's end. `fast` jumps there.
  void Play(bool direction, bool fast = false);
  bool IsForwardDirection() const { return m_Direction > 0; }
  bool GetLastState() const { return m_MentDirection; }
  void SetSpeed(float speed) { m_Speed = speed; }
  void SetAnimationEndMethod(std::function<void(bool state)> method) { m_Method = std::move(method); }
  void SetAnimationProcessMethod(std::function<void(float progress)> method) { m_PMethod = std::move(method); }
  void AddEvent(OTATimeEvent event) { m_Events.push_back(std::move(event)); }

  void Describe(Fields& fields) override;
  void OnEnable() override { Play(m_MentDirection, true); }
  void OnDisable() override { _run.Cancel(); }

 private:
  Task<> Jump(bool toEnd);
  Task<> RunTimed();
  void Report(float progress);

  Handle<ClipPlayer> m_Animation;
  float m_Speed = 1;

  float m_Direction = 0;
  bool m_MentDirection = false;
  float _share = 0;  ///< Of the clip's length.
  std::function<void(bool)> m_Method;
  std::function<void(float)> m_PMethod;
  std::vector<OTATimeEvent> m_Events;
  TaskSlot _run;
};

/// Shows the default clip frozen at a share of its length.
class OptiMomentFactorAnimation final : public Component {
 public:
  void SetF(float share);
  float GetF() const { return m_F; }

  void Describe(Fields& fields) override;
  void OnEnable() override { SetF(m_F); }

 private:
  Handle<ClipPlayer> m_Animation;
  float m_F = 0;
};

/// Gives a looping clip a random speed and start, so that many of a kind do not move as one.
class RandomAnimationTimeAndSpeed final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override;

 private:
  std::string m_AnimationName;
  Handle<ClipPlayer> m_Animation;
  Vector2 m_RandomSpeed{1, 1};
  Vector2 m_RandomOffset{0, 1};
};

}  // namespace Quillkit
