/*
 * Loads groups of facial expressions and hands them out as entries complete with mouths. The
 * mouths belong to the group, so they are not among an entry's own fields.
 */
#include "game/characters/emotions.h"

#include "engine/animation/animation_clip.h"
#include "engine/content/fields.h"
#include "engine/render/sprite.h"

namespace Vozira {

void EmotionData::Describe(Fields& fields) {
  fields.Add("_expressionType", expressionType).Required();
  fields.Add("_animationClip", animationClip);
  fields.Add("_audioContainers", audioContainers);
  fields.Add("_talkingSpeed", talkingSpeed).Positive();
}

void IEmotion::Describe(Fields& fields) { fields.Add("_emotionDataArray", _emotionDataArray); }

std::vector<EmotionData> IEmotion::GetEmotionData() const {
  // Works on a copy, so the stored entries stay as they were loaded, and each copy gets its own
  // list of sprites.
  std::vector<EmotionData> entries = _emotionDataArray;
  for (EmotionData& entry : entries) entry.mouthSprites = mouthSprites();
  return entries;
}

void EmotionSimple::Describe(Fields& fields) {
  IEmotion::Describe(fields);
  fields.Add("_mouthSprite", _mouthSprite);
}

void EmotionMultipleMouths::Describe(Fields& fields) {
  IEmotion::Describe(fields);
  fields.Add("_mouthSprites", _mouthSprites);
}

}  // namespace Vozira
