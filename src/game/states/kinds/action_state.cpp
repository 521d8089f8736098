#include "engine/scene/scene.h"
#include "game/actions/triggered_actions.h"
#include "game/states/kinds/register.h"
#include "game/states/kinds/state_bases.h"

namespace Vozira {
namespace {

/// What runs on entering a state, and on leaving it.
struct StateActions {
  void Describe(Fields& fields) {
    fields.Add("_actionsOnStart", actionsOnStart);
    fields.Add("_actionsOnEnd", actionsOnEnd);
  }

  TriggeredActionsWithTarget actionsOnStart;
  TriggeredActionsWithTarget actionsOnEnd;
};

/// Runs the end list of what it chose last, and then the start list of the new choice, even if they are the same.
class RunTriggerActionsState final : public LatchingState<StateActions> {
 public:
  void Initialize(ObjectInit& object) override {
    ForEachData([&object](const StateActions& data) {
      data.actionsOnStart.Initialize(object);
      data.actionsOnEnd.Initialize(object);
    });
  }

 private:
  void SetStateEnabled(const StateActions& data, const StateContext& context) override {
    const TriggeredActionsWithTarget leave = std::exchange(_actionsOnEnd, data.actionsOnEnd);
    Spawn(context.object.lifetime(), RunInTurn({leave, data.actionsOnStart}, &context.object, context.isImmediately));
  }

  static Task<> RunInTurn(std::array<TriggeredActionsWithTarget, 2> lists, ObjectInit* object, bool isImmediate) {
    for (const TriggeredActionsWithTarget& list : lists) {
      if (!list.hasActions()) continue;
      co_await list.InvokeAction(object->transform(), object->commonArgs(), {.isImmediate = isImmediate});
    }
  }

  TriggeredActionsWithTarget _actionsOnEnd;  ///< Of the choice that is applied.
};

}  // namespace

void RegisterActionState(TypeRegistry& types) { types.Add<IObjectState, RunTriggerActionsState>(); }

}  // namespace Vozira
