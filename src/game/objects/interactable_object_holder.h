#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "game/objects/interactable_object_base.h"
#include "game/save/object_location.h"
#include "reactive/observable.h"

namespace Vozira {

class AnimationEventForwarder;
class AudioContainer;
class ISurface;
class SurfaceForwarder;

/// Makes its entity an interactive thing. It owns the thing's description and, once the registry has adopted it, the
/// running object.
///
///     "InteractableObjectHolder": {"_interactableObject": {"type": "CustomInteractable", "_properties": {…}}}
///
/// With a "_sceneObjectId" it is an object of the scene. Otherwise its address is that of the template it is the root
/// of.
class InteractableObjectHolder final : public Component {
 public:
  using MarkedKind = InteractableObjectHolder;
  static constexpr std::uint8_t kMark = 4;

  /// Every holder announces itself when it starts, so that the registry can adopt those that it does not know.
  static IRxObservable2<Handle<InteractableObjectHolder>> onObjectSpawned();

  InteractableObjectHolder();
  ~InteractableObjectHolder() override;

  void Describe(Fields& fields) override;
  void OnStart() override;

  InteractableObjectBase& interactableObject() const { return Deref(_interactableObject); }
  /// Null until the registry has adopted it. It stays after the object has left the registry.
  ObjectInit* interactableInit() const { return _interactableInit.get(); }

  InteractableObjectHolderRef GetSource() const;
  bool isBundledAsset() const { return !_isSceneObject; }
  bool doNotSort() const { return _doNotSort; }
  /// Drawn flat on what it lies on, as a stain: behind all that stands there, whatever their heights.
  bool liesFlat() const { return _liesFlat; }
  /// For an object that another keeps where it put it: no sort moves it, and no first visit of its storey settles it
  /// onto what lies below, so that it comes back from a save as it was.
  void KeepOutOfSorting() { _doNotSort = true; }
  /// Null unless the designer chose one.
  ISurface* overrideSurfaceToSnapTo() const;

 private:
  friend class ObjectResolver;

  ObjectInit& BuildObject(const ObjectInitArgs& args);
  void SetupAnimationSounds();

  std::unique_ptr<InteractableObjectBase> _interactableObject;
  std::string _resourceAddress;
  std::string _sceneObjectId;
  bool _isSceneObject = false;
  bool _doNotSort = false;
  bool _liesFlat = false;
  Handle<SurfaceForwarder> _overrideSurfaceToSnapTo;
  Handle<AnimationEventForwarder> _maybeEventForwarder;
  std::vector<AssetRef<AudioContainer>> _audioContainers;  ///< One of them plays at each animation event.
  std::unique_ptr<ObjectInit> _interactableInit;           ///< Last, so that it is freed before its description.
};

}  // namespace Vozira
