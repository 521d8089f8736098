#include "game/devices/camera/photo_camera.h"

#include <algorithm>

#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/render/render_texture.h"
#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/objects/object_resolver.h"
#include "game/objects/spawning.h"
#include "game/objects/temporary_parent.h"
#include "game/world/game_camera.h"

namespace Vozira {
namespace {

/// The id under which a photo that is still being printed cannot be dragged.
constexpr std::string_view kPrintingBlocker = "Spawning";

/// Lying about the house: not in a finger, not put away in the tray (with what carries it there), and on no doll, nor
/// on anything that she has.
bool IsLoose(const ObjectInit& photo) {
  if (Carrying::IsHeld(photo)) return false;
  const Option<ItemPositionRuntime>& place = photo.maybeSpecialLocationRx().value();
  return !(place && !place->AsGravityChamberId()) && !Carrying::IsWithADoll(photo);
}

}  // namespace

void PhotoCameraSaveData::Serialize(RecordFields& fields) {
  PositionedSaveData::Serialize(fields);
  fields.Add("spwn", inits);
}

std::vector<ObjectId> PhotoCameraSaveData::GetReferencedObjectIds() const {
  std::vector<ObjectId> ids = PresentIds(inits);
  ids.push_back(GetLocation().GetObjectId());
  return ids;
}

void PhotoCamera::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_snapTransform", _snapTransform).Required();
  fields.Add("_snapTypes", _snapTypes);
  fields.Add("_clickDraggable", _clickDraggable);
  fields.Add("_spawnTransform", _spawnTransform).Required();
  fields.Add("_actualCamera", _actualCamera).Required();
  fields.Add("_photoTemplate", _photoTemplate).Required();
  fields.Add("_beforePrintActions", _beforePrintActions);
  fields.Add("_afterPrintActions", _afterPrintActions);
  fields.Add("_cameraLimit", _cameraLimit).Positive();
  fields.Add("_atLimitActions", _atLimitActions).Required();
}

std::unique_ptr<ObjectInit> PhotoCamera::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<PhotoCameraInit>(*this, args);
}

PhotoCameraInit::PhotoCameraInit(PhotoCamera& backing, const ObjectInitArgs& args)
    : ObjectInit(args), _backing(backing), _snapper(*this, backing._snapTypes, *backing._snapTransform) {
  backing._clickDraggable.Initialize(*this);
  backing._beforePrintActions.Initialize(*this);
  backing._afterPrintActions.Initialize(*this);
  backing._atLimitActions.Initialize(*this);
  _snapper.Initialize(*this);
  _initialCameraY = backing._actualCamera->transform().localPosition().y;
  Spawn(lifetime(), AlignRenderCamera());
}

void PhotoCameraInit::OfferProperties(PropertyQuery& query) {
  ObjectInit::OfferProperties(query);
  query.Offer(_backing._clickDraggable);
  query.Offer(static_cast<IFinishesForSave&>(*this));
}

void PhotoCameraInit::SetStateFromSave(const ISaveData& record, const RestoreContext&) {
  const auto& saved = record.As<PhotoCameraSaveData>();
  saved.baseSaveData.ApplyPosition(*this);
  for (const ObjectId& id : PresentIds(saved.inits)) {
    ObjectInit* object = resolver().TryGetObjectById(id);
    if (!object) continue;
    // The oldest goes when the limit is reached, and that must be a photo.
    if (!dynamic_cast<PhotoCameraPhotoInit*>(object)) {
      Log::Error(
          FormatText("PhotoCamera: the save counts {0} among its photos, but it is not a photo, so it is left "
                     "alone",
                     id));
      continue;
    }
    _spawnedObjects.emplace_back(*object);
  }
}

void PhotoCameraInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _backing._clickDraggable.PostLoad(commonArgs);
  _snapper.PostLoad(commonArgs);
  _backing._clickDraggable.onClickAction().Subscribe(tracker(), [this] { OnClickAction(); });
  Spawning::preObjectDestroy().Subscribe(tracker(), [this](const Handle<ObjectInit>& gone) {
    std::erase_if(_spawnedObjects, [&gone](const Handle<ObjectInit>& photo) { return !photo || photo == gone; });
  });
  ObjectInit::PostLoad(commonArgs);
}

SaveDataPtr PhotoCameraInit::CreateSaveData() const {
  auto record = std::make_shared<PhotoCameraSaveData>();
  record->baseSaveData = CreateBaseSaveData();
  for (const Handle<ObjectInit>& photo : _spawnedObjects) {
    if (photo) record->inits.emplace_back(photo->GetObjectId());
  }
  return record;
}

Task<> PhotoCameraInit::AlignRenderCamera() {
  const Handle<Camera> lens = _backing._actualCamera;
  while (lens) {
    if (lens->entity().activeInHierarchy()) {
      const Camera& game = initParameters().gameCamera.MainCamera();
      const float gameTop = game.ViewportToWorldPoint({0, 1, 0}).y;
      const float lensTop = lens->ViewportToWorldPoint({0, 1, 0}).y;
      const float y = gameTop - lensTop + lens->transform().localPosition().y;
      lens->transform().SetLocalPosition({0, std::min(_initialCameraY, y), 0});
    }
    co_await WaitForNextFrame(Phase::AfterLateUpdate);
  }
}

void PhotoCameraInit::OnClickAction() {
  if (_isPhotoInProgress) return;
  std::erase_if(_spawnedObjects, [](const Handle<ObjectInit>& photo) { return !photo; });
  if (std::ssize(_spawnedObjects) >= _backing._cameraLimit) {
    // It takes back the oldest that lies about, never one that the child has put away or given to a doll: with all
    // of them kept, it takes no more, and says so, as every maker at its limit does.
    const auto oldest = std::ranges::find_if(_spawnedObjects, [](const Handle<ObjectInit>& photo) {
      return !Spawning::IsOnItsWayOut(*photo) && IsLoose(*photo);
    });
    if (oldest == _spawnedObjects.end()) {
      if (!_backing._atLimitActions.isPlaying()) _backing._atLimitActions.Start(commonArgs());
      return;
    }
    const Handle<ObjectInit> taken = *oldest;
    _spawnedObjects.erase(oldest);
    Spawning::Destroy(*taken);
  }
  Spawn(lifetime(), TakePhoto());
}

Task<> PhotoCameraInit::TakePhoto() {
  _isPhotoInProgress = true;
  co_await _backing._beforePrintActions.InvokeAction(commonArgs());
  const Handle<PhotoCameraPhotoInit> photo(CreatePhotoObject());
  if (!photo) {
    Log::Error("Photo creation failed");
    _isPhotoInProgress = false;
    co_return;
  }
  photo->SetPhoto(ExportRenderTexture());
  photo->Disable(kPrintingBlocker);
  // On its way out, it stands nowhere until it is laid out, where it is judged against all that rests then.
  _printing = photo;
  commonArgs().sortingEventHandler.SetOnItsWay(*photo, true);
  co_await _backing._afterPrintActions.InvokeAction(commonArgs());
  if (photo) commonArgs().sortingEventHandler.SetOnItsWay(*photo, false);
  _printing = {};
  if (photo && !Spawning::IsOnItsWayOut(*photo)) {
    photo->Enable(kPrintingBlocker);
    // With nowhere to come down in sight, where it would hide the photos before it, it goes back.
    if (LayOut(*photo, false)) {
      Keep(*photo);
    } else if (!_backing._atLimitActions.isPlaying()) {
      _backing._atLimitActions.Start(commonArgs());
    }
  }
  _isPhotoInProgress = false;
}

void PhotoCameraInit::FinishForSave() {
  if (!_printing) return;
  commonArgs().sortingEventHandler.SetOnItsWay(*_printing, false);
  // As when the print is done: with nowhere to come down in sight, it goes back.
  if (LayOut(*_printing, true)) Keep(*_printing);
}

void PhotoCameraInit::Keep(ObjectInit& photo) {
  if (std::ranges::count(_spawnedObjects, &photo, &Handle<ObjectInit>::get) == 0) _spawnedObjects.emplace_back(photo);
}

PhotoCameraPhotoInit* PhotoCameraInit::CreatePhotoObject() {
  Transform& slot = *_backing._spawnTransform;
  ObjectInit* object = Spawning::Spawn(slot.position(), _backing._photoTemplate.address(), resolver());
  auto* photo = dynamic_cast<PhotoCameraPhotoInit*>(object);
  if (!photo) return nullptr;
  TemporaryParent::Adopt(slot, photo->transform());
  photo->transform().SetRotation(RotationZ(0));
  photo->transform().SetLocalScale({1, 1, 1});
  return photo;
}

Pixmap PhotoCameraInit::ExportRenderTexture() const {
  const AssetRef<RenderTexture>& target = _backing._actualCamera->targetTexture();
  return target ? target->ReadPixels() : Pixmap();
}

}  // namespace Vozira
