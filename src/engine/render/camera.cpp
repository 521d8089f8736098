/*
 * Turns a camera's transform, view height and target size into a mapping between viewport and
 * world, and reads its fields from content. Enabling appends it to the render system's list, where
 * Main looks, and disabling takes it out. Points are converted both ways through viewportToWorld,
 * which builds its axes from the kept right vector and viewSize.
 */
#include "engine/render/camera.h"

#include "engine/content/fields.h"
#include "engine/render/render_system.h"
#include "engine/system/platform.h"

namespace Engine {

/// A list of layers, or {"except": [layers]}.
template <>
struct FieldReader<Camera::Layers> {
  static void Read(const FieldValue& value, Camera::Layers& target) {
    // A plain [0, 2] shows just those two layers; {"except": [0, 2]} reads the same mask and
    // inverts it.
    target.mask = value.isList() ? ReadMask(value) : ~ReadMask(value["except"]);
  }

  static LayerMask ReadMask(const FieldValue& list) {
    LayerMask mask = 0;
    for (const int layer : list.As<std::vector<std::uint8_t>>()) {
      if (layer >= std::numeric_limits<LayerMask>::digits) list.Fail("layers go from 0 to 31");
      mask |= MaskOf(layer);
    }
    return mask;
  }
};

/// [width, height], for a texture of the camera's own.
template <>
struct FieldReader<AssetRef<RenderTexture>> {
  static void Read(const FieldValue& value, AssetRef<RenderTexture>& target) {
    const auto [width, height] = value.As<std::pair<int, int>>();
    if (!Pixmap::IsValidSize(width, height)) value.Fail("no texture can have this size");
    target = RenderTexture::Create(width, height);
  }
};

Camera* Camera::Main() {
  const std::vector<Camera*>& cameras = Use<RenderSystem>()._cameras;
  // OnEnable appends, so the search starts at the back; switching a main camera off and on puts it
  // ahead of the others.
  const auto found = std::ranges::find_if(cameras.rbegin(), cameras.rend(), &Camera::isMain);
  return found == cameras.rend() ? nullptr : *found;
}

void Camera::Describe(Fields& fields) {
  fields.Add("main", _isMain);
  fields.Add("orthographicSize", _orthographicSize).Positive();
  fields.Add("nearClipPlane", _nearClipPlane);
  fields.Add("farClipPlane", _farClipPlane);
  fields.Add("layers", _layers);
  fields.Add("depth", _depth);
  fields.Add("clears", _clears);
  fields.Add("backgroundColor", _backgroundColor);
  fields.Add("targetTexture", _targetTexture);
}

void Camera::OnEnable() {
  _right.reset();
  Use<RenderSystem>()._cameras.push_back(this);
}

void Camera::OnDisable() {
  _right.reset();
  std::erase(Use<RenderSystem>()._cameras, this);
}

Vector2Int Camera::pixelSize() const {
  return _targetTexture ? Vector2Int(_targetTexture->width(), _targetTexture->height())
                        : Platform::Current().screen().size();
}

float Camera::aspect() const {
  // Held as floats, so that 1920 by 1080 gives about 1.78 and not the 1 of an integer division.
  const Vector2 size = pixelSize();
  return size.x / size.y;
}

Vector2 Camera::Right() const {
  // A disabled camera hears of no move.
  if (_right && isActiveAndEnabled()) return *_right;
  const Vector2 right = Normalized(Vector2(transform().right()));
  if (isActiveAndEnabled()) {
    _right = right;
    // Read, so that the next move is told.
    static_cast<void>(transform().localToWorld());
  }
  return right;
}

PlanarTransform Camera::viewportToWorld() const {
  const Vector2 right = Right();
  const Vector2 size = viewSize();
  const Vector2 xAxis = right * size.x;
  const Vector2 yAxis = Vector2(-right.y, right.x) * size.y;
  // The origin is the lower left corner, half of both axes from the centre. Unturned at (0, 0),
  // with size 5 and aspect 2, the axes are (20, 0) and (0, 10) and the origin is (-10, -5).
  return {xAxis, yAxis, Vector2(transform().position()) - (xAxis + yAxis) / 2.0f};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
  return {viewportToWorld()(Vector2(point)), transform().position().z + point.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
  const PlanarTransform toWorld = viewportToWorld();
  return {toWorld.Inverse().Direction(Vector2(point) - toWorld.origin), point.z - transform().position().z};
}

bool Camera::Sees(int layer, float z) const {
  const float distance = z - transform().position().z;
  // Both planes count as visible. With the near plane at 0.3, a thing at the camera's own z has
  // distance 0 and does not show.
  return (_layers.mask & MaskOf(layer)) != 0 && distance >= _nearClipPlane && distance <= _farClipPlane;
}

}  // namespace Engine
