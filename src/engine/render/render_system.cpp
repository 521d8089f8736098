/*
 * Turns cameras, renderers and overlays into draw calls once a frame or for a screenshot. Changed
 * renderers wait in a queue until `Record` files them in the culling grid, finds those in view,
 * sorts them and fills a draw list. Cameras that never clear their texture draw first in `Run`;
 * clearing ones draw just before a list that shows their texture is submitted. The screen and the
 * textures have separate lists, because a texture may be drawn while the screen's list is waiting.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "core/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_page.h"
#include "engine/system/platform.h"

namespace Engine {
namespace {

// Takes 0 to 1 into -1 to 1: 0.25 becomes -0.5.
constexpr PlanarTransform kViewportToClip{{2, 0}, {0, 2}, {-1, -1}};

/// Keeps `sorted` in the order of `key`, and equals in the order in which they came.
template <class T, class Key>
void InsertInOrder(std::vector<T*>& sorted, T* item, Key key) {
  // The upper bound lies behind all equals, which keeps the earlier ones first.
  sorted.insert(std::ranges::upper_bound(sorted, std::invoke(key, item), {}, key), item);
}

}  // namespace

RenderSystem::RenderSystem() { RunAt(Phase::Draw); }

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetDeviceSource(DeviceSource source) {
  _device.reset();
  _deviceSource = std::move(source);
}

IImageCodec& RenderSystem::imageCodec() const {
  if (!_imageCodec) throw ImageError("This app has no image codec.");
  return *_imageCodec;
}

bool RenderSystem::OpenDevice() {
  if (_device || !_deviceSource) return _device != nullptr;
  _device = _deviceSource();
  // A source that answered null will answer null again; one for a window must not be called again.
  if (!_device || _drawsEveryFrame) _deviceSource = nullptr;
  return _device != nullptr;
}

void RenderSystem::CloseDeviceAfterRead() {
  // Without a source the device could not be opened again, so it stays.
  if (_drawsEveryFrame || !_device || !_deviceSource) return;
  for (const Camera* camera : _cameras) {
    // These pictures have built up over many frames and cannot be drawn anew, so they must leave
    // the device before it is closed.
    if (!camera->clears() && camera->targetTexture()) camera->targetTexture()->page().KeepOffDevice();
  }
  _device.reset();
}

void RenderSystem::Run(Phase) {
  _drawCalls = 0;
  if (!_device && !_deviceSource) return;
  for (const Camera* camera : _cameras) {
    if (!camera->clears() && camera->targetTexture()) DrawOffscreen(*camera);
  }
  if (_drawsEveryFrame && OpenDevice()) DrawScreen(nullptr);
}

Pixmap RenderSystem::Screenshot() {
  if (!OpenDevice()) throw GraphicsError("There is no graphics device to take a screenshot with.");
  const Vector2Int size = Platform::Current().screen().size();
  const RenderTexture screen(size.x, size.y);
  _drawCalls = 0;
  DrawScreen(&screen.page());
  // The base class's read is enough, since no camera draws into this texture, and the device is
  // closed just below.
  Pixmap picture = screen.Texture::ReadPixels();
  CloseDeviceAfterRead();
  return picture;
}

void RenderSystem::Record(const Camera& camera, DrawList& list) {
  // The grid must be up to date before it is searched, and `Begin` must come before `view()` is
  // asked for. `_inView` is shared by all recordings, so a `Draw` that led back here would clear
  // the list being walked.
  RefileChangedRenderers();
  list.Begin(kViewportToClip * camera.viewportToWorld().Inverse(), camera.pixelSize());
  _inView.clear();
  _grid.Find(list.view(), _inView);
  std::erase_if(_inView, [&](const CullingGrid::Item* item) { return !item->renderer->IsSeenBy(camera); });
  std::ranges::sort(_inView, std::less(), &CullingGrid::Item::order);
  for (const CullingGrid::Item* item : _inView) Log::Guard([&] { item->renderer->Draw(list); });
}

void RenderSystem::RefileChangedRenderers() {
  while (Renderer* renderer = _changed.PopFront()) {
    // Reading the pose is what asks for word of its next change.
    renderer->transform().localToWorld();
    const float z = renderer->WorldZ();
    // Negating z puts the larger one first, and so behind: 5 sorts as -5, before 1 as -1. NaN
    // becomes 0 because it has no place in an ordering, which sorting relies on.
    const DrawOrder order{renderer->sortingOrder(), std::isnan(z) ? 0 : -z, renderer->serial()};
    _grid.Put({renderer->WorldRect(), order, renderer, &renderer->_place});
  }
}

void RenderSystem::DrawScreen(TexturePage* target) {
  _screenCameras.clear();
  for (Camera* camera : _cameras) {
    if (!camera->targetTexture()) InsertInOrder(_screenCameras, camera, &Camera::depth);
  }
  // Nothing shows of the cameras before the last one that clears.
  const auto lastClearing = std::ranges::find_if(_screenCameras.rbegin(), _screenCameras.rend(), &Camera::clears);
  std::optional<Color> background = Color::kBlack;
  if (lastClearing != _screenCameras.rend()) {
    background = (*lastClearing)->backgroundColor().WithAlpha(1);
    // A reverse iterator's base is one past its element. With cameras A, B and C of which only B
    // clears, it points at C, so stepping back finds B and only A is erased.
    _screenCameras.erase(_screenCameras.begin(), std::prev(lastClearing.base()));
  }

  for (const Camera* camera : _screenCameras) {
    Record(*camera, _screenList);
    // The first submission takes the background and leaves none, so later cameras draw over it.
    // With no cameras it is left for the overlays' submission, which then clears the screen.
    SubmitToScreen(target, std::exchange(background, std::nullopt));
  }
  RecordOverlays();
  SubmitToScreen(target, background);
}

void RenderSystem::RecordOverlays() {
  _orderedOverlays.clear();
  for (IOverlay* overlay : _overlays) InsertInOrder(_orderedOverlays, overlay, &IOverlay::overlayOrder);
  const Vector2Int size = Platform::Current().screen().size();
  // The inverse scales pixels to 0 to 1: on a screen 200 wide, x 50 becomes 0.25, then -0.5 in
  // clip space.
  _screenList.Begin(kViewportToClip * PlanarTransform{{size.x, 0}, {0, size.y}}.Inverse(), size);
  for (IOverlay* overlay : _orderedOverlays) Log::Guard([&] { overlay->DrawOverlay(_screenList); });
}

void RenderSystem::SubmitToScreen(TexturePage* target, std::optional<Color> background) {
  // An empty list still has to be submitted if there is a background to clear to.
  if (_screenList.empty() && !background) return;
  RefreshTextures([this](const RenderTexture& texture) { return _screenList.Shows(texture.page()); });
  _drawCalls += _screenList.Submit(_device, target, background);
}

void RenderSystem::RefreshTextures(const std::function<bool(const RenderTexture&)>& isWanted) {
  for (const Camera* camera : _cameras) {
    if (camera->clears() && camera->targetTexture() && isWanted(*camera->targetTexture())) DrawOffscreen(*camera);
  }
}

void RenderSystem::DrawOffscreen(const Camera& camera) {
  if (camera.clears() && !OpenDevice()) return;
  Record(camera, _offscreenList);
  // A camera that does not clear changes nothing with an empty list, so no device is opened for
  // it. One that clears needs the device even then.
  if (!camera.clears() && (_offscreenList.empty() || !OpenDevice())) return;
  const auto background = camera.clears() ? std::optional(camera.backgroundColor()) : std::nullopt;
  _drawCalls += _offscreenList.Submit(_device, &camera.targetTexture()->page(), background);
}

}  // namespace Engine
