#pragma once

#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "game/devices/camera/photo.h"
#include "game/objects/capabilities/devices.h"
#include "game/objects/spawning.h"

namespace Vozira {

/// The photos that a camera has printed, oldest first.
struct PhotoCameraSaveData final : PositionedSaveData {
  std::vector<SavedId> inits;

  SaveDataType GetDataType() const override { return SaveDataType::PhotoCamera; }
  void Serialize(RecordFields& fields) override;
  std::vector<ObjectId> GetReferencedObjectIds() const override;
};

/// A toy camera. A tap prints a photo of what its own lens sees; past its limit, the oldest photo that lies about goes
/// first, and with none of them about it answers with its "not now".
class PhotoCamera final : public InteractableObjectBase {
 public:
  using SaveData = PhotoCameraSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class PhotoCameraInit;

  Handle<Transform> _snapTransform;
  std::vector<SnapperSnapType> _snapTypes;
  ClickDraggable _clickDraggable;
  Handle<Transform> _spawnTransform;  ///< The print slot.
  Handle<Camera> _actualCamera;       ///< Draws into the texture that a photo copies.
  InteractableObjectHolderBundleAssetRef _photoTemplate;
  TriggeredActions _beforePrintActions;
  TriggeredActions _afterPrintActions;  ///< While the new photo cannot be dragged.
  int _cameraLimit = 5;
  /// Its "not now", when it has as many photos as it may keep and none of them lies about for it to take back.
  TriggeredActions _atLimitActions;
};

/// The running side of a camera.
class PhotoCameraInit final : public ObjectInit,
                              public ForwardingSnapper,
                              public ForwardingDraggable,
                              public IFinishesForSave {
 public:
  PhotoCameraInit(PhotoCamera& backing, const ObjectInitArgs& args);

  void OfferProperties(PropertyQuery& query) override;
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;
  Transform& GetSnappingTransform() const override { return GetTransform(); }

  std::size_t photoCount() const { return _spawnedObjects.size(); }
  bool isPhotoInProgress() const { return _isPhotoInProgress; }
  void OnClickAction();
  /// A photo on its way out of the slot lands at once and is counted, since a load would leave it hanging there.
  void FinishForSave() override;

 private:
  ICustomSnapper& innerSnapper() const override { return _snapper; }
  IDraggable& innerDraggable() const override { return _backing._clickDraggable; }

  Task<> AlignRenderCamera();
  Task<> TakePhoto();
  PhotoCameraPhotoInit* CreatePhotoObject();
  Pixmap ExportRenderTexture() const;
  void Keep(ObjectInit& photo);

  PhotoCamera& _backing;
  mutable Snapper _snapper;
  std::vector<Handle<ObjectInit>> _spawnedObjects;  ///< Handles, since photos can go at any time.
  Handle<PhotoCameraPhotoInit> _printing;
  float _initialCameraY = 0;
  bool _isPhotoInProgress = false;
};

}  // namespace Vozira
