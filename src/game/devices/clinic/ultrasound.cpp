/*
 * Drives an ultrasound machine's monitor from two sides. PostLoad subscribes to the chair's sitter
 * and angle and to the scanner's drag state, which together choose the picture and its rotation.
 * ApplyPosition shifts the picture by where the scanner lies in the scan zone, then moves the
 * scanner itself.
 */
#include "game/devices/clinic/ultrasound.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "game/devices/clinic/adjustable_chair.h"
#include "game/objects/object_resolver.h"
#include "reactive/rx_val_zip.h"

namespace Vozira {
namespace {

/// Where a point lies between two bounds, kept inside them; 0 when they are the same.
float RelativeBetween(float value, float zero, float one) {
  // The bounds may run downwards: with zero at 4 and one at 0, a value of 3 gives (3 - 4) / (0 -
  // 4) = 0.25, and 5 is clamped to 0. Equal bounds are caught first, as they would divide by zero.
  return zero == one ? 0.f : Clamp01((value - zero) / (one - zero));
}

}  // namespace

void UltrasoundMonitorImage::Describe(Fields& fields) {
  fields.Add("_imageRotation", _imageRotation);
  fields.Add("_movingRoot", _movingRoot).Required();
  fields.Add("_rotationRoot", _rotationRoot).Required();
  fields.Add("_monitorIdle", _monitorIdle).Required();
  fields.Add("_monitorWorking", _monitorWorking).Required();
  fields.Add("_pregnantUltrasoundImage", _pregnantUltrasoundImage).Required();
  fields.Add("_defaultUltrasoundImage", _defaultUltrasoundImage).Required();
  fields.Add("_imagePosition", _imagePosition);
}

void UltrasoundMonitorImage::SetImagePosition(float relativePositionX, float relativePositionY) {
  const Vector2 local = _imagePosition.LerpXY(relativePositionX, relativePositionY);
  _movingRoot->SetLocalPosition({local.x, local.y, 0});
}

// Either idle or working shows, not both. While idle both pictures are off, whatever isPregnant
// says.
void UltrasoundMonitorImage::UpdateMonitorActivity(bool isActive, bool isPregnant) {
  _pregnantUltrasoundImage->SetActive(isActive && isPregnant);
  _defaultUltrasoundImage->SetActive(isActive && !isPregnant);
  _monitorWorking->SetActive(isActive);
  _monitorIdle->SetActive(!isActive);
}

void UltrasoundMonitorImage::SetImageRotation(float relativeRotation) {
  _rotationRoot->SetAngle(_imageRotation.Lerp(relativeRotation));
}

void Ultrasound::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_ultrasoundChairForwarder", _ultrasoundChairForwarder);
  fields.Add("_ultrasoundScanner", _ultrasoundScanner);
  fields.Add("_topRightUltrasoundZone", _topRightUltrasoundZone).Required();
  fields.Add("_bottomLeftUltrasoundZone", _bottomLeftUltrasoundZone).Required();
  fields.Add("_wireElement", _wireElement);
  fields.Add("_image", _image);
}

std::unique_ptr<ObjectInit> Ultrasound::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<UltrasoundInit>(*this, args);
}

UltrasoundInit::UltrasoundInit(Ultrasound& backing, const ObjectInitArgs& args) : ObjectInit(args), _backing(backing) {
  _backing._ultrasoundScanner.Initialize(*this);
  _backing._wireElement.Initialize(*this);
}

void UltrasoundInit::OfferProperties(PropertyQuery& query) {
  // Not the scanner itself: a drag that went to it directly would bypass ApplyPosition here, and
  // the picture would stand still.
  query.Offer(static_cast<IDraggable&>(*this));
  query.Offer(_backing._wireElement);
  ObjectInit::OfferProperties(query);
}

void UltrasoundInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  LinkToChair();
  _backing._ultrasoundScanner.PostLoad(commonArgs);
  _backing._wireElement.PostLoad(commonArgs);
  ObjectInit::PostLoad(commonArgs);
}

void UltrasoundInit::LinkToChair() {
  AdjustableChairInit* chair = nullptr;
  if (_backing._ultrasoundChairForwarder) {
    const auto& holder = _backing._ultrasoundChairForwarder->holder();
    // An unset forwarder, a chair that the resolver can't find and an object of another type all
    // end as null here. Loading then goes on without the subscription, so the chair and the drag
    // state don't reach the monitor.
    chair = dynamic_cast<AdjustableChairInit*>(resolver().TryGetObjectInit(&holder.interactableObject()));
  }
  if (!chair) {
    Log::Error("Ultrasound machine doesn't have link to the chair, or chair is not yet initialized");
    return;
  }
  RxValOps::ZipSubscribe(chair->snappedCharacter(), _backing._ultrasoundScanner.draggedCondition(),
                         chair->currentChairRotation(), tracker(),
                         [this](const Handle<ICharacter>& character, const DraggedCondition& drag, float rotation) {
                           const bool isScanning = character && drag.isDragged;
                           // The handle is empty with nobody in the chair; isScanning is then
                           // false and keeps isPregnant() from being called on it.
                           _backing._image.UpdateMonitorActivity(isScanning, isScanning && character->isPregnant());
                           // Turned while idle too, so that a scan starts with the picture already
                           // at the chair's angle.
                           _backing._image.SetImageRotation(rotation);
                         });
}

SaveDataPtr UltrasoundInit::CreateSaveData() const {
  auto record = std::make_shared<EmptySceneObjectSaveData>();
  record->location = objectLocation();
  return record;
}

void UltrasoundInit::ApplyPosition(Vector2 position) {
  const Vector3 topRight = _backing._topRightUltrasoundZone->position();
  const Vector3 bottomLeft = _backing._bottomLeftUltrasoundZone->position();
  // Top right is passed as zero, as SetImagePosition expects. The picture stops at the zone's
  // edge, while the scanner below gets the position unclamped.
  _backing._image.SetImagePosition(RelativeBetween(position.x, topRight.x, bottomLeft.x),
                                   RelativeBetween(position.y, topRight.y, bottomLeft.y));
  _backing._ultrasoundScanner.ApplyPosition(position);
}

}  // namespace Vozira
