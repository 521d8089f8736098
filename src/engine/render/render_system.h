#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/intrusive_list.h"
#include "engine/render/culling_grid.h"
#include "engine/render/draw_list.h"
#include "engine/render/image_codec.h"
#include "engine/render/overlay.h"
#include "engine/render/render_texture.h"
#include "engine/scene/system.h"

namespace Engine {

class Camera;

/// Draws the cameras and then the overlays. Without a graphics device everything works but drawing itself.
///
/// A camera that clears its texture draws only when the texture is shown or read. One that does not draws every frame,
/// since what it draws adds up.
///
/// A run that does not draw every frame opens the device only for a picture, and closes it again once a camera's
/// texture or the screen has been read, so that the device and what it was given for that picture go with it.
class RenderSystem final : public System {
 public:
  using DeviceSource = std::function<std::shared_ptr<IGraphicsDevice>()>;

  RenderSystem();
  ~RenderSystem() override;

  /// `source` is called when something is first drawn, and may answer null. A run that does not draw every frame
  /// calls it again after each close.
  void SetDeviceSource(DeviceSource source);
  void SetImageCodec(std::unique_ptr<IImageCodec> codec) { _imageCodec = std::move(codec); }
  /// Throws `ImageError` if none was set.
  IImageCodec& imageCodec() const;

  /// Off for a run without a window, which then draws the screen only for `Screenshot`.
  void SetDrawEveryFrame(bool draw) { _drawsEveryFrame = draw; }
  /// The screen as it would be drawn now. Throws `GraphicsError` without a device. A run that does not draw every frame
  /// closes the device after it, as after a camera's texture is read.
  Pixmap Screenshot();
  /// How many draw calls the last frame or screenshot took.
  int drawCalls() const { return _drawCalls; }
  bool hasDevice() const { return _device != nullptr; }

  /// Remove an overlay before it goes.
  void AddOverlay(IOverlay& overlay) { _overlays.push_back(&overlay); }
  void RemoveOverlay(IOverlay& overlay) { std::erase(_overlays, &overlay); }

  /// Culls, sorts and fills `list` with what the camera sees. It needs no device.
  void Record(const Camera& camera, DrawList& list);

  void Run(Phase phase) override;

 private:
  friend class Camera;
  friend class Renderer;
  friend class RenderTexture;

  /// False if there is no device and will be none.
  bool OpenDevice();
  /// In a run that does not draw every frame, after a camera's texture or the screen was read: a camera that never
  /// clears keeps its picture in memory until it next draws.
  void CloseDeviceAfterRead();
  void RefileChangedRenderers();
  void DrawScreen(TexturePage* target);
  void RecordOverlays();
  void SubmitToScreen(TexturePage* target, std::optional<Color> background);
  void DrawOffscreen(const Camera& camera);
  /// Draws the clearing cameras for whose texture `isWanted` holds.
  void RefreshTextures(const std::function<bool(const RenderTexture&)>& isWanted);

  DeviceSource _deviceSource;
  std::shared_ptr<IGraphicsDevice> _device;
  std::unique_ptr<IImageCodec> _imageCodec;
  bool _drawsEveryFrame = true;
  int _drawCalls = 0;

  std::vector<Camera*> _cameras;  ///< In the order in which they were enabled, as are the overlays.
  std::vector<IOverlay*> _overlays;
  CullingGrid _grid;
  IntrusiveList<Renderer> _changed;

  // Kept from frame to frame, so that drawing allocates nothing.
  std::vector<Camera*> _screenCameras;
  std::vector<IOverlay*> _orderedOverlays;
  std::vector<const CullingGrid::Item*> _inView;
  DrawList _screenList;
  DrawList _offscreenList;
};

}  // namespace Engine
