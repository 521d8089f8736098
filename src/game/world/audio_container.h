// A sound as designers set it up. How loud it is, and in which ear, follows from where its source stands in the view.
#pragma once

#include <memory>

#include "engine/content/asset.h"
#include "services/contracts/bundle_asset_ref.h"

namespace Vozira {

/// Names a clip.
struct AudioClipRef : BundleAssetRef {
  using BundleAssetRef::BundleAssetRef;
};

/// Changes how far from the middle of the view a sound can be heard.
class IAudioRangeSettings {
 public:
  virtual ~IAudioRangeSettings() = default;

  virtual void Describe(Fields& fields) = 0;
};

/// A sound as designers set it up.
class AudioContainer final : public Asset {
 public:
  void Describe(Fields& fields) override;

  const AudioClipRef& sound() const { return _sound; }
  float volume() const { return _volume; }
  /// A new random one each time.
  float pitch() const;
  /// Null for the usual range.
  const std::shared_ptr<const IAudioRangeSettings>& rangeSettings() const { return _rangeSettings; }

 private:
  AudioClipRef _sound;
  float _volume = 1;
  float _minPitch = 1;
  float _maxPitch = 1;
  std::shared_ptr<const IAudioRangeSettings> _rangeSettings;
};

}  // namespace Vozira
