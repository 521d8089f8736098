#pragma once

#include "core/app_local.h"
#include "toolkit/components/advanced_scene_behaviour.h"

namespace Brimvale {

/// Base of a component T of which the app has one, found as `T::Instance()`. A second one takes the place of the first,
/// and the end of either leaves none. Overrides of the two hooks call these first.
template <class T>
class InstanceSceneBehaviour : public AdvancedSceneBehaviour {
 public:
  /// Empty before the component's creation hook and after its destruction hook.
  static Handle<T> Instance() { return AppLocal<Current>().instance; }

  void OnCreate() override { AppLocal<Current>().instance = Handle<T>(static_cast<T&>(*this), lifetime()); }
  void OnDestroy() override { AppLocal<Current>().instance = nullptr; }

 private:
  struct Current {
    Handle<T> instance;
  };
};

}  // namespace Brimvale
