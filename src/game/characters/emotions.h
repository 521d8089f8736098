// The expressions of a face, as designers group them.
#pragma once

#include <vector>

#include "game/objects/expression_type.h"
#include "game/world/audio_container.h"

namespace Engine {
class AnimationClip;
class Sprite;
}  // namespace Engine

namespace Vozira {

/// One expression: a clip for the face, and sounds of which one is picked each time.
struct EmotionData {
  ExpressionType expressionType = ExpressionType::Null;
  AssetRef<AnimationClip> animationClip;
  std::vector<AssetRef<AudioContainer>> audioContainers;
  /// Given by its group. Several are shown in turn.
  std::vector<AssetRef<Sprite>> mouthSprites;
  float talkingSpeed = 0.1f;  ///< Seconds for each of several mouths.

  void Describe(Fields& fields);
};

/// Expressions that share their mouths.
class IEmotion {
 public:
  virtual ~IEmotion() = default;

  /// An override calls this one too.
  virtual void Describe(Fields& fields);
  /// Each with the group's mouths.
  std::vector<EmotionData> GetEmotionData() const;

 private:
  virtual std::vector<AssetRef<Sprite>> mouthSprites() const = 0;

  std::vector<EmotionData> _emotionDataArray;
};

/// Expressions with one mouth.
class EmotionSimple final : public IEmotion {
 public:
  void Describe(Fields& fields) override;

 private:
  std::vector<AssetRef<Sprite>> mouthSprites() const override { return {_mouthSprite}; }

  AssetRef<Sprite> _mouthSprite;
};

/// Expressions whose mouth moves.
class EmotionMultipleMouths final : public IEmotion {
 public:
  void Describe(Fields& fields) override;

 private:
  std::vector<AssetRef<Sprite>> mouthSprites() const override { return _mouthSprites; }

  std::vector<AssetRef<Sprite>> _mouthSprites;
};

}  // namespace Vozira
