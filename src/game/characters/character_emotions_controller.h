#pragma once

#include <map>
#include <memory>

#include "game/characters/emotions.h"
#include "game/world/lazy_sound.h"

namespace Engine {
class ClipPlayer;
class SpriteRenderer;
}  // namespace Engine

namespace Vozira {

/// How long an expression lasts.
enum class CharacterEmotionsLoop {
  LoopIncludingSound = 0,  ///< Until the next one, with its sound over and over.
  LoopOnlyAnimation = 1,   ///< Until the next one, with its sound once.
  NoLoop = 2,              ///< As long as its sound.
};

/// Whether a face returns to it when something else has been shown.
constexpr bool IsBackground(ExpressionType type) { return type >= ExpressionType::NeutralBackground; }

/// What a doll's face shows: a background, and for a while in its place what the doll feels about something.
class CharacterEmotionsController {
 public:
  void Describe(Fields& fields);
  /// Shows the last expression that was asked for before, or else the neutral one.
  void PostLoadInit(IAudioManager& audio);

  /// `Null` asks for the background. A background waits for a foreground expression to end. A delayed expression is
  /// dropped when another one begins first.
  void Emote(ExpressionType type, CharacterEmotionsLoop loop, float delay = 0);
  /// While it is locked, an expression only ends the one before.
  void Lock(bool isLocked) { _isLocked = isLocked; }
  bool canEmote() const { return !_isLocked; }
  /// The one that was shown last.
  ExpressionType shown() const { return _shown; }

 private:
  /// An expression, and how it is to last.
  struct Request {
    ExpressionType type = ExpressionType::NeutralBackground;
    CharacterEmotionsLoop loop = CharacterEmotionsLoop::LoopOnlyAnimation;
  };

  /// An expression with this doll's own voice.
  struct Expression {
    EmotionData data;
    std::vector<LazySound> sounds;
  };

  Task<> BeginAfter(float delay, Request request);
  void Begin(Request request);
  Task<> Play(Request request);
  /// Ends with the expression's sound, or at once when that is missing or loops.
  Task<> Show(Request request);
  void ShowMouths(const EmotionData& data);
  Task<> CycleMouths(const EmotionData* data);

  Handle<ClipPlayer> _animation;
  Handle<SpriteRenderer> _spriteRenderer;
  std::unique_ptr<IEmotion> _idle, _smile, _eat, _open, _talk;

  std::map<ExpressionType, Expression> _expressions;
  bool _isPostLoaded = false;
  bool _isLocked = false;
  Request _first;
  Request _background;
  ExpressionType _foreground = ExpressionType::Null;
  ExpressionType _shown = ExpressionType::Null;
  unsigned _begunCount = 0;
  IAudioTrackControl* _voice = nullptr;  ///< The sound that was started last.
  TaskSlot _play;
  TaskSlot _mouthCycle;
};

}  // namespace Vozira
