#include "core/app_local.h"
#include "engine/async/routine_host.h"
#include "engine/scene/entity.h"
#include "reactive/rx_ref.h"
#include "reactive/subject2.h"
#include "toolkit/async/async.h"

namespace Quillkit::ASync {
namespace {

/// Turns the frame's and the app's hooks into streams.
struct ASyncHelperBehaviour final : Component {
  void OnUpdate() override { onUpdate.Push(); }
  void OnLateUpdate() override { onLateUpdate.Push(); }
  void OnPause(bool isPaused) override { onPause.Push(isPaused); }
  void OnQuit() override { onQuit.Push(); }
  void OnFocus(bool focus) override { hasFocus.Set(focus); }

  Subject2<> onUpdate;
  Subject2<> onLateUpdate;
  Subject2<bool> onPause;
  Subject2<> onQuit;
  RxRef<bool> hasFocus{true};
};

ASyncHelperBehaviour& CreateHost() try {
  Entity& entity = Entity::Create("ASync Helper");
  entity.KeepAcrossScenes();
  return entity.AddComponent<ASyncHelperBehaviour>();
} catch (...) {
  throw Exception("Failed to create ASync Helper! Make sure ASync is initialized from main thread!",
                  std::current_exception());
}

ASyncHelperBehaviour& AppHost() {
  auto& host = AppLocal<Handle<ASyncHelperBehaviour>>();
  if (!host) host = CreateHost();
  return *host;
}

}  // namespace

Component& behaviour() { return AppHost(); }
Component& CoroutineHelper(Entity& entity) { return entity.GetOrAddComponent<ASyncHelperBehaviourEmpty>(); }

IRxObservable2<Unit> onUpdate() { return AppHost().onUpdate; }
IRxObservable2<Unit> onLateUpdate() { return AppHost().onLateUpdate; }
IRxObservable2<bool> onAppPause() { return AppHost().onPause; }
IRxObservable2<Unit> onAppQuit() { return AppHost().onQuit; }
IRxVal<bool> hasFocus() { return AppHost().hasFocus; }

}  // namespace Quillkit::ASync
