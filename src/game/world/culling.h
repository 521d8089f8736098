#pragma once

#include <functional>
#include <vector>

namespace Engine {
class Transform;
}  // namespace Engine

namespace Vozira {

class ObjectInit;

/// Why an object is taken out of culling: for good, when it gets its own active state back, or as if out of view.
enum class CullingRemoveReason { Unregister = 0, WentOutOffScope = 1 };

/// Switches off the objects that are far from the camera.
class ICullingManager {
 public:
  virtual void RegisterObject(ObjectInit& object) = 0;
  virtual void UnregisterObject(ObjectInit& object, CullingRemoveReason reason) = 0;
  /// Looks again at an object that has moved, and registers one that is not registered.
  virtual void UpdateObject(ObjectInit& object) = 0;
  /// Looks again at where a registered object stands now, at once, and leaves one that is not registered alone.
  virtual void PlaceAgain(ObjectInit& object) = 0;
  /// The same for a registered object on its way to `x`, as what a holder or a hand takes in: it is on where it is and
  /// where it goes, until it has come near.
  virtual void PlaceToward(ObjectInit& object, float x) = 0;
  /// Registrations wait while the save loads, and take effect in the frame after this call.
  virtual void AfterLoad() = 0;

  /// Also true for an object that is not registered.
  virtual bool ObjectIsVisible(const ObjectInit& object) const = 0;
  virtual std::vector<ObjectInit*> CollectVisibleObjects() const = 0;
  /// Does the work with everything switched on that culling keeps off, as it is while a save loads, and then switches
  /// off again what is out of view. A storey's first visit settles so, wherever the view was when it began.
  virtual void WithNothingCulled(const std::function<void()>& work) = 0;
  /// The same for what culling keeps off between the two x, and what reaches in there: a landing is judged against all
  /// that will be drawn where it lands, whether in view now or not.
  virtual void WithNothingCulledBetween(float left, float right, const std::function<void()>& work) = 0;

  // The same for an object and all that it carries.
  void RegisterAllObjects(ObjectInit& object);
  void UnregisterAllObjectsOnItRecursively(ObjectInit& object, CullingRemoveReason reason);
  /// It and all that it carries, on their way to `place`.
  void PlaceAllToward(ObjectInit& object, const Engine::Transform& place);

 protected:
  ~ICullingManager() = default;
};

}  // namespace Vozira
