#pragma once

namespace Vozira {

class ICustomSnapper;
class ICustomSnapperHolder;
class ObjectInit;

/// Is told what the child does, so that a tutorial can go on.
class ITutorialObserver {
 public:
  virtual void OnItemTouch(ObjectInit& object) = 0;
  virtual void OnItemSnapped(ICustomSnapper& snapper, ICustomSnapperHolder& holder) = 0;

 protected:
  ~ITutorialObserver() = default;
};

}  // namespace Vozira
