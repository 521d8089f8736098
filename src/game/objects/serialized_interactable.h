#pragma once

#include "game/objects/property.h"
#include "game/save/property_save_data.h"

namespace Engine {
class Fields;
}

namespace Vozira {

struct PostLoadInitCommonArgs;

/// A property that designers put into a composable object. Other kinds of object embed such properties, and call the
/// same steps themselves. It holds its own run state, so no two objects ever share one.
class ISerializedInteractable : public virtual IProperty {
 public:
  virtual void Describe(Fields&) {}

  /// While the object is being built. An override calls this one first.
  virtual void Initialize(ObjectInit& init);
  /// Once every object exists and has its saved state.
  virtual void PostLoad(const PostLoadInitCommonArgs&) {}
  virtual PropertySaveDataPtr CreateSaveData() const { return EmptySaveData::instance(); }

  /// Throws before `Initialize`.
  ObjectInit& GetInit() const final { return *_owner; }
  bool isInitialized() const { return static_cast<bool>(_owner); }

 protected:
  ISerializedInteractable() = default;

  /// The context of the object's scene. It is there from `Initialize` on.
  const PostLoadInitCommonArgs& commonArgs() const;

 private:
  Handle<ObjectInit> _owner;
};

}  // namespace Vozira
