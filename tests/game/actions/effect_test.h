#pragma once

#include "engine/content/fields.h"
#include "game/actions/triggered_actions.h"
#include "game/world/audio_manager.h"
#include "support/game_test.h"
#include "support/loose_bundles.h"

namespace Vozira {

/// Holds the lists under test, so that their references lead to its entity.
struct ActionLists final : Component {
  void Describe(Fields& fields) override {
    fields.Add("plain", plain);
    fields.Add("targeted", targeted);
  }

  std::vector<TriggeredActions> plain;
  std::vector<TriggeredActionsWithTarget> targeted;
};

/// Runs action lists on a bare entity, with real sound.
class EffectTest : public GameTest {
 protected:
  static constexpr ActionOptions kImmediate{.isImmediate = true};
  static constexpr ActionOptions kOverlapping{.needToWaitForPreviousRunToRunAgain = false};

  EffectTest() { types().AddComponents<ActionLists>(); }

  InteractableObjectInitParameters InitParameters() override {
    const InteractableObjectInitParameters fakes = GameTest::InitParameters();
    auto& realAudio = managers().AddComponent<AudioManager>();
    realAudio.Initialize(LooseBundles::Install(), camera);
    return {contacts, realAudio, fakes.particlesPool, isLoadingSave, culling, camera};
  }

  /// `components` are those beside the lists, without braces.
  void Stage(std::string_view lists, std::string_view components = R"("BoxCollider": {})",
             std::string_view children = "{}") {
    if (!stage) Load();
    stage = Build(
        fmt::format(R"({{"components": {{{}, "ActionLists": {}}}, "children": {}}})", components, lists, children));
    for (const auto& list : Get<ActionLists>().plain) list.InitializeWithAudio(commonArgs().audioManager);
  }

  Task<bool> Run(int list, const ActionOptions& options = {}) const {
    return Get<ActionLists>().plain.at(list).InvokeAction(commonArgs(), options);
  }

  Task<bool> RunAt(ActionTarget target, int list, const ActionOptions& options = {}) const {
    return Get<ActionLists>().targeted.at(list).InvokeAction(target, commonArgs(), options);
  }

  /// Steps until the run is over, but at most ten seconds.
  float SecondsOf(const Task<bool>& run) {
    int frames = 0;
    for (; !run.isDone() && frames < 600; ++frames) Step();
    return static_cast<float>(frames) * kFrameSeconds;
  }

  template <class T>
  T& Get() const {
    return stage->RequireComponent<T>();
  }

  Handle<Entity> stage;
};

}  // namespace Vozira
