#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/tweening/tween_handle.h"
#include "game/interaction/drag/forwarding_draggable.h"
#include "game/interaction/snap/snapper.h"
#include "game/states/click_draggable.h"

namespace Vozira {

/// A photo's picture, as JPEG in Base64, and which border it has.
struct PhotoSaveData final : PositionedSaveData {
  std::string textureString;
  int borderNumber = 0;

  SaveDataType GetDataType() const override { return SaveDataType::PhotoCameraPhoto; }
  void Serialize(RecordFields& fields) override;
};

/// A picture card that the camera prints. A tap shows it large over the house, and another tap, any touch on it, or the
/// view moving on puts it back.
class PhotoCameraPhoto final : public InteractableObjectBase {
 public:
  using SaveData = PhotoSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class PhotoCameraPhotoInit;

  ClickDraggable _clickDraggable;
  Handle<SpriteRenderer> _photo;
  std::vector<Handle<Entity>> _borders;  ///< Exactly one shows.
  Handle<Transform> _snapTransform;
  std::vector<SnapperSnapType> _snapTypes;
  Handle<TriggerForwarder> _snapTriggerForwarder;
  int _photoWidth = 400;  ///< Pixels cut from the lower left of the picture.
  int _photoHeight = 292;
  float _scaleDuration = 0.2f;  ///< Seconds to grow or shrink.
  Handle<Collider> _minimizeCollider;
  Handle<Collider> _enlargeCollider;
  bool _zoomStatic =
      true;  ///< Grows where its border is, to 40% of the view's height; otherwise in the middle, to 60%.
};

/// The running side of a photo.
class PhotoCameraPhotoInit final : public ObjectInit, public ForwardingSnapper, public ForwardingDraggable {
 public:
  PhotoCameraPhotoInit(PhotoCameraPhoto& backing, const ObjectInitArgs& args);

  void OfferProperties(PropertyQuery& query) override;
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;
  bool canBeDestroyed() const override { return true; }
  const Entity* partOverTheView() const override;
  Option<TouchResult> GetTouchResult(const TouchContext& touch, bool isSpecific) override;
  /// A collider on the picture itself grows with it: a touch on it while the photo is large puts the photo back.
  Option<TouchResult> GetActiveDraggablePart(const TouchContext& touch) override;
  Transform& GetSnappingTransform() const override { return GetTransform(); }

  /// Chosen at random when first asked for, unless a save gave it.
  int BorderNumber();
  void SetBorderNumber(int number) { _maybeBorderNumber = number; }
  /// Shows the lower left of the picture, which it keeps only as the texture that shows it.
  void SetPhoto(Pixmap picture);
  bool isEnlarged() const { return _isEnlarged; }
  void OnClickAction();

 private:
  ICustomSnapper& innerSnapper() const override { return _customSnapper; }
  IDraggable& innerDraggable() const override { return _backing._clickDraggable; }

  void SetTextureFromSave(const std::string& text);
  void UpdateBorder();
  void UpscalePhoto();
  void DownscalePhoto();

  PhotoCameraPhoto& _backing;
  mutable Snapper _customSnapper;
  Option<int> _maybeBorderNumber;
  AssetRef<Texture> _texture;         ///< None for a photo that never had one.
  Option<std::string> _encodedImage;  ///< The saved text, written back unchanged.
  bool _isEnlarged = false;
  std::pair<Vector3, Vector2> _enlargedAt;  ///< The view's place and size where it grew.
  float _furthestZoomedPositionZ = 0;
  Vector3 _smallPosition;  ///< Where the picture lies in its frame, and its size there.
  Vector3 _smallScale;
  TweenHandle _tweenSequence;
};

}  // namespace Vozira
