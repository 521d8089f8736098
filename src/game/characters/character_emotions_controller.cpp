/*
 * Runs a doll's face: its mouth sprite, animation clip and voice. Emote files a request as
 * background or foreground and passes it to Begin, at once or after a delay; Begin stops what is
 * showing and starts Play, which calls Show and falls back to the background after an expression
 * that does not loop. PostLoadInit has to run first, as it fills the table of expressions; until
 * then only the last request is kept.
 */
#include "game/characters/character_emotions_controller.h"

#include "core/random.h"
#include "engine/animation/clip_player.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/render/sprite_renderer.h"

namespace Vozira {

void CharacterEmotionsController::Describe(Fields& fields) {
  fields.Add("_animation", _animation).Required();
  fields.Add("_spriteRenderer", _spriteRenderer).Required();
  fields.Add("_idle", _idle).Required();
  fields.Add("_smile", _smile).Required();
  fields.Add("_eat", _eat).Required();
  fields.Add("_open", _open).Required();
  fields.Add("_talk", _talk).Required();
}

void CharacterEmotionsController::PostLoadInit(IAudioManager& audio) {
  for (const IEmotion* group : {_idle.get(), _smile.get(), _eat.get(), _open.get(), _talk.get()}) {
    for (const EmotionData& data : group->GetEmotionData()) {
      // Assigning a whole expression also empties its sounds, so of two entries with the same type
      // the later one replaces the earlier, voice included.
      Expression& expression = _expressions[data.expressionType] = {data};
      for (const auto& sound : data.audioContainers)
        expression.sounds.emplace_back(audio, _spriteRenderer->transform(), sound);
    }
  }
  _isPostLoaded = true;
  Emote(_first.type, _first.loop);
}

void CharacterEmotionsController::Emote(ExpressionType type, CharacterEmotionsLoop loop, float delay) {
  const Request request{type, loop};
  if (!_isPostLoaded) {
    _first = request;
    return;
  }

  if (IsBackground(type)) {
    _background = request;
    // The new background is only remembered here; Play reads it when the foreground ends.
    if (_foreground != ExpressionType::Null) return;
  } else {
    _foreground = type;
  }
  if (delay <= 0) return Begin(request);
  Spawn(_spriteRenderer->lifetime(), BeginAfter(delay, request));
}

Task<> CharacterEmotionsController::BeginAfter(float delay, Request request) {
  // If the count is 3 before the wait and another expression begins meanwhile, it is 4 afterwards
  // and this request is dropped.
  const unsigned begunBefore = _begunCount;
  co_await Delay(delay);
  if (_begunCount == begunBefore) Begin(request);
}

void CharacterEmotionsController::Begin(Request request) {
  ++_begunCount;
  // The old task goes before its voice is stopped, since it may be waiting for that silence to go
  // on to the background.
  _play.Cancel();
  _mouthCycle.Cancel();
  if (_voice) std::exchange(_voice, nullptr)->StopAudio();
  _play.Start(_spriteRenderer->lifetime(), Play(request.type == ExpressionType::Null ? _background : request));
}

Task<> CharacterEmotionsController::Play(Request request) {
  for (; !_isLocked; request = _background) {
    Task<> showing = Show(request);
    // Asked before the wait, because afterwards the task is done in either case.
    const bool takesTime = !showing.isDone();
    co_await showing;
    if (request.loop != CharacterEmotionsLoop::NoLoop) break;
    _foreground = ExpressionType::Null;
    // A background gives way to itself, which without a sound would never end.
    if (!takesTime && request.type == _background.type) break;
  }
}

Task<> CharacterEmotionsController::Show(Request request) {
  const auto found = _expressions.find(request.type);
  if (found == _expressions.end()) throw InvalidStateError(FormatText("This face has no expression {}.", request.type));
  auto& [data, sounds] = found->second;

  _shown = request.type;
  ShowMouths(data);
  if (data.animationClip) _animation->Play(data.animationClip);

  _voice = sounds.empty() ? nullptr : sounds[Random::Range(0, static_cast<int>(sounds.size()))].track();
  // Ending here without a wait is what tells Play that the expression took no time.
  if (!_voice) co_return;
  if (request.loop == CharacterEmotionsLoop::LoopIncludingSound) co_return _voice->PlayLoop();
  _voice->PlayOnce();
  co_await _voice->WaitUntilSilent();
}

void CharacterEmotionsController::ShowMouths(const EmotionData& data) {
  _mouthCycle.Cancel();
  if (data.mouthSprites.size() == 1) _spriteRenderer->SetSprite(data.mouthSprites.front());
  // The pointer outlives this call because it leads into an entry of the map, which stays in
  // place. Without mouth sprites, the previous one stays.
  if (data.mouthSprites.size() > 1) _mouthCycle.Start(_spriteRenderer->lifetime(), CycleMouths(&data));
}

Task<> CharacterEmotionsController::CycleMouths(const EmotionData* data) {
  while (true) {
    for (const AssetRef<Sprite>& mouth : data->mouthSprites) {
      _spriteRenderer->SetSprite(mouth);
      co_await Delay(data->talkingSpeed);
    }
  }
}

}  // namespace Vozira
