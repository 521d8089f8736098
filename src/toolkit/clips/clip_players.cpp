#include "toolkit/clips/clip_players.h"

#include "core/random.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/scene/game_time.h"

namespace Quillkit {
namespace {

constexpr float kCrossFadeSeconds = 0.4f;
// Just short of the end, where a looping clip would show its first pose again.
constexpr float kLastPoseShare = 0.999f;
constexpr float kRunEndShare = 0.9999f;

void Pose(ClipPlayer& player, float share) {
  player.Stop();
  player.SetNormalizedTime(share);
}

}  // namespace

void OptiListAnimation::Describe(Fields& fields) {
  fields.Add("m_Animation", m_Animation).Required();
  fields.Add("m_InitialAnimation", m_InitialAnimation);
  fields.Add("m_FolderName", m_FolderName);
}

void OptiListAnimation::OnCreate() {
  if (!m_InitialAnimation.empty()) Play(m_InitialAnimation);
}

void OptiListAnimation::OnEnable() {
  if (m_Clips.empty()) return;
  RemoveOlderCopies(true);
  m_Animation->Stop();
  m_Animation->Play(m_Clips.back());
}

void OptiListAnimation::Play(const std::string& clipName) {
  const auto clip = Use<Content>().Load<AnimationClip>("resources/Animations/" + m_FolderName + "/" + clipName);
  if (!clip) return;
  // Each play has a copy of its own, so that a clip can fade into itself.
  m_Animation->AddClip(clip, m_Clips.emplace_back(clipName + ToText(++_copyCount)));
  m_Animation->CrossFade(m_Clips.back(), kCrossFadeSeconds);
  entity().activeInHierarchy() ? _cleanUp.Start(lifetime(), CleanUp()) : RemoveOlderCopies(true);
}

Task<> OptiListAnimation::CleanUp() {
  while (m_Clips.size() > 1) {
    co_await Yield(Phase::Routines);
    RemoveOlderCopies(false);
  }
}

void OptiListAnimation::RemoveOlderCopies(bool evenIfPlaying) {
  std::erase_if(m_Clips, [&, newest = m_Clips.back()](const std::string& copy) {
    const bool goes = copy != newest && (evenIfPlaying || !m_Animation->FindState(copy)->isPlaying());
    if (goes) m_Animation->RemoveClip(copy);
    return goes;
  });
}

void OTATimeEvent::RunIfNeeded(bool direction, float progress) {
  const float previous = std::exchange(m_Prev, progress);
  const bool crossed = direction ? previous < m_Ramp && m_Ramp <= progress : previous > m_Ramp && m_Ramp >= progress;
  if (direction == m_Direction && crossed && Run) Run();
}

void OptiTwoStateAnimation::Describe(Fields& fields) {
  fields.Add("m_Animation", m_Animation).Required();
  fields.Add("m_Speed", m_Speed).Positive();
}

void OptiTwoStateAnimation::Play(bool direction, bool fast) {
  if (std::exchange(m_MentDirection, direction) == direction && !fast) return;
  if (!fast) m_Direction = direction ? 1 : -1;
  _run.Start(lifetime(), fast ? Jump(direction) : RunTimed());
}

Task<> OptiTwoStateAnimation::Jump(bool toEnd) {
  _share = toEnd ? kLastPoseShare : 0;
  Pose(*m_Animation, _share);
  co_await Yield(Phase::EndOfFrame);
  Report(toEnd ? 1 : 0);
}

Task<> OptiTwoStateAnimation::RunTimed() {
  for (;;) {
    const float wanted = _share + Time::deltaTime() * m_Direction * m_Speed / m_Animation->defaultState().length();
    _share = std::clamp(std::isnan(wanted) ? _share : wanted, 0.f, kRunEndShare);
    Pose(*m_Animation, _share);
    Report(_share / kRunEndShare);
    co_await Yield(Phase::EndOfFrame);
    Report(_share / kRunEndShare);
    if (wanted != _share) break;
    co_await Yield(Phase::Routines);
  }
  if (m_Method) m_Method(m_MentDirection);
}

void OptiTwoStateAnimation::Report(float progress) {
  if (m_PMethod) m_PMethod(progress);
  for (std::size_t i = 0; i < m_Events.size(); ++i) m_Events[i].RunIfNeeded(IsForwardDirection(), progress);
}

void OptiMomentFactorAnimation::Describe(Fields& fields) {
  fields.Add("m_Animation", m_Animation).Required();
  fields.Add("m_F", m_F);
}

void OptiMomentFactorAnimation::SetF(float share) {
  m_F = share;
  Pose(*m_Animation, share * kLastPoseShare);
}

void RandomAnimationTimeAndSpeed::Describe(Fields& fields) {
  fields.Add("m_AnimationName", m_AnimationName);
  fields.Add("m_Animation", m_Animation).Required();
  fields.Add("m_RandomSpeed", m_RandomSpeed);
  fields.Add("m_RandomOffset", m_RandomOffset);
}

void RandomAnimationTimeAndSpeed::OnEnable() {
  ClipState& state =
      m_AnimationName.empty() ? m_Animation->defaultState() : Deref(m_Animation->FindState(m_AnimationName));
  state.SetSpeed(Random::Range(m_RandomSpeed.x, m_RandomSpeed.y));
  state.SetNormalizedTime(Random::Range(m_RandomOffset.x, m_RandomOffset.y));
}

}  // namespace Quillkit
