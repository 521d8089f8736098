#pragma once

#include "engine/async/task.h"
#include "engine/ui/image.h"
#include "reactive/rx_ref.h"
#include "services/download/cached_texture.h"

namespace Brimvale {

/// A picture of the interface that fills itself from a cached texture, with a loading indicator while it downloads.
class AsyncImage final : public Component {
 public:
  /// Runs the loads of one picture. A new load replaces the one before, and the component's end ends them all.
  class Init {
   public:
    explicit Init(AsyncImage& backing);

    /// Shows whatever copy of the picture is on the device, without the loading indicator.
    void LoadLocalImage(LocalContent imageData);
    /// Shows the picture in the remote version, downloading it when needed.
    void LoadRemoteImage(RemoteContent remoteContent, Option<LocalContent> maybeLocalDefault);

    /// The sprite shown now.
    IRxVal<Option<AssetRef<Sprite>>> currentSprite() const { return _currentSprite; }

   private:
    Task<> ShowLocal(LocalContent imageData, std::uint64_t token);
    Task<> ShowRemote(RemoteContent remoteContent, Option<LocalContent> localDefault, std::uint64_t token);
    /// The token of a new load, which makes every earlier one stale.
    std::uint64_t StartLoad();
    void UpdateImage(const AssetRef<Texture>& texture);
    void StartAnimation();
    void StopAnimation();

    Handle<AsyncImage> backing;
    TaskSlot _load;
    std::uint64_t _token = 0;
    RxRef<Option<AssetRef<Sprite>>> _currentSprite{None};
  };

  void Describe(Fields& fields) override;

 private:
  Handle<Image> _image;
  Handle<Image> _loadingImage;
};

}  // namespace Brimvale
