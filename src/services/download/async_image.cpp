/*
 * Shows a picture loaded from local or remote content, with a loading image in the meantime for
 * remote ones. Each load takes a new token and runs as a task bound to the component's lifetime.
 * When its texture arrives, the task compares tokens and touches the picture only if no newer load
 * has begun. The textures come from a cache that is keyed by content id.
 */
#include "services/download/async_image.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "engine/ui/layout.h"

namespace Brimvale {

void AsyncImage::Describe(Fields& fields) {
  // Both are required, as the code below uses them without a check.
  fields.Add("_image", _image).Required();
  fields.Add("_loadingImage", _loadingImage).Required();
}

// The image stays hidden until UpdateImage has a first picture for it.
AsyncImage::Init::Init(AsyncImage& backing) : backing(backing) { backing._image->entity().SetActive(false); }

// Makes earlier loads stale: if load 1 is still waiting when load 2 starts, _token is 2 and the
// result of load 1 is dropped.
std::uint64_t AsyncImage::Init::StartLoad() { return ++_token; }

void AsyncImage::Init::LoadLocalImage(LocalContent imageData) {
  const std::uint64_t token = StartLoad();
  _load.Start(backing->lifetime(), ShowLocal(std::move(imageData), token));
}

void AsyncImage::Init::LoadRemoteImage(RemoteContent remoteContent, Option<LocalContent> maybeLocalDefault) {
  // A default with another id would show the wrong picture, so it is logged and left out, and the
  // remote load goes on without it.
  if (maybeLocalDefault && maybeLocalDefault->id != remoteContent.id) {
    Log::Error("Local default id does not match remote id! " + maybeLocalDefault->id + " != " + remoteContent.id);
    maybeLocalDefault = None;
  }
  const std::uint64_t token = StartLoad();
  StartAnimation();
  _load.Start(backing->lifetime(), ShowRemote(std::move(remoteContent), std::move(maybeLocalDefault), token));
}

Task<> AsyncImage::Init::ShowLocal(LocalContent imageData, std::uint64_t token) {
  CachedTexture& cached = CachedTexture::GetOrCreate(imageData.id);
  const Option<AssetRef<Texture>> texture = co_await cached.TryLoadCurrentLocal(imageData);
  // Tested after the wait, because another load may have started during it. Without a texture the
  // present picture stays.
  if (texture && token == _token) UpdateImage(*texture);
}

Task<> AsyncImage::Init::ShowRemote(RemoteContent remoteContent, Option<LocalContent> localDefault,
                                    std::uint64_t token) {
  CachedTexture& cached = CachedTexture::GetOrCreate(remoteContent.id);
  const Option<AssetRef<Texture>> texture = co_await cached.LoadAndCache(remoteContent, localDefault);
  if (!texture || token != _token) co_return;  // A newer load owns the picture now.
  UpdateImage(*texture);
  StopAnimation();
}

void AsyncImage::Init::UpdateImage(const AssetRef<Texture>& texture) {
  StopAnimation();
  backing->_image->entity().SetActive(true);
  AssetRef<Sprite> sprite = Sprite::Create(texture);
  backing->_image->SetSprite(sprite);
  // Holds the sprite for as long as it is shown. The image has already been given the new one when
  // the previous one is replaced here.
  _currentSprite.Set(Some(std::move(sprite)));
  // The entity has just been activated and its sprite may differ in size, so the layout has to be
  // worked out again.
  MarkLayoutDirty(backing->entity());
}

void AsyncImage::Init::StartAnimation() { backing->_loadingImage->entity().SetActive(true); }

void AsyncImage::Init::StopAnimation() { backing->_loadingImage->entity().SetActive(false); }

}  // namespace Brimvale
