#pragma once

#include <memory>

#include "core/min_max.h"
#include "game/interaction/drag/draggable_variants.h"
#include "game/interaction/drag/forwarding_draggable.h"
#include "game/objects/object_init.h"
#include "game/objects/wire_element.h"

namespace Vozira {

class AdjustableChairForwarder;
class ICharacter;

/// The picture on an ultrasound machine's monitor: it follows the scanner and turns with the chair.
class UltrasoundMonitorImage {
 public:
  void Describe(Fields& fields);

  /// (0, 0) is the scan zone's top right corner, and (1, 1) its bottom left one.
  void SetImagePosition(float relativePositionX, float relativePositionY);
  void UpdateMonitorActivity(bool isActive, bool isPregnant);
  void SetImageRotation(float relativeRotation);

 private:
  MinMaxFloat _imageRotation{0, 1};  ///< Degrees, for a chair that is upright and one that lies flat.
  Handle<Transform> _movingRoot;
  Handle<Transform> _rotationRoot;
  Handle<Entity> _monitorIdle;
  Handle<Entity> _monitorWorking;
  Handle<Entity> _pregnantUltrasoundImage;
  Handle<Entity> _defaultUltrasoundImage;
  MinMaxVector2 _imagePosition;  ///< Local positions for the two corners of the scan zone.
};

/// An ultrasound machine beside a treatment chair. While a doll sits in the chair and the scanner is moved over it,
/// the monitor shows what is inside: a baby, for a doll that expects one.
class Ultrasound final : public InteractableObjectBase {
 public:
  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class UltrasoundInit;

  Handle<AdjustableChairForwarder> _ultrasoundChairForwarder;
  ReturnToPlaceDraggable _ultrasoundScanner;
  Handle<Transform> _topRightUltrasoundZone;
  Handle<Transform> _bottomLeftUltrasoundZone;
  WireElement _wireElement;
  UltrasoundMonitorImage _image;
};

/// The running side of an ultrasound machine. Towards the rules it is its scanner.
class UltrasoundInit final : public ObjectInit, public ForwardingDraggable, public IUpdatable, public IFixedUpdatable {
 public:
  UltrasoundInit(Ultrasound& backing, const ObjectInitArgs& args);

  void OfferProperties(PropertyQuery& query) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;
  IUpdatable* GetUpdatable() override { return this; }
  IFixedUpdatable* GetFixedUpdatable() override { return this; }

  void Update() override { _backing._wireElement.Update(); }
  void FixedUpdate() override { _backing._wireElement.FixedUpdate(); }
  void ApplyPosition(Vector2 position) override;

 private:
  IDraggable& innerDraggable() const override { return _backing._ultrasoundScanner; }
  void LinkToChair();

  Ultrasound& _backing;
};

}  // namespace Vozira
