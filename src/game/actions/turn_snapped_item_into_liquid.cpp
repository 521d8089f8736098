/*
 * Pours the foods of a snapper holder into a liquid container one after another, and destroys each
 * when its pour ends. PlayAction walks the snapped entries and hands each food to Pour, which lets
 * the receiver take a little per step and moves an optional progress timeline along.
 */
#include "game/actions/turn_snapped_item_into_liquid.h"

#include "core/log.h"
#include "core/math_exts.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/capabilities/edibles.h"
#include "game/objects/object_resolver.h"
#include "game/objects/spawning.h"
#include "toolkit/tween/sway_tween_manager_v2.h"

namespace Vozira {
namespace {

constexpr int kMaxSteps = 10000;
constexpr float kImmediateSpeed = 1;

/// About how much of a food stays behind, by the number of drinks that the container held before.
constexpr std::array kLeftOver = {0.0f, 0.5f, 0.5f, 0.6666f};

bool IsInTheHouse(const Handle<ObjectInit>& object) { return object && object->resolver().Contains(*object); }

}  // namespace

void TurnSnappedItemIntoLiquid::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_sourceSnapperHolder", _sourceSnapperHolder).Required();
  fields.Add("_targetLiquidContainer", _targetLiquidContainer).Required();
  fields.Add("_applyProgressTween", _applyProgressTween);
  fields.Add("_conversionRate", _conversionRate);
}

const Entity* TurnSnappedItemIntoLiquid::ObjectForLogging() const { return EntityOf(_sourceSnapperHolder); }

Task<> TurnSnappedItemIntoLiquid::PlayAction(ActionRun run) {
  const SharedList<SnappedState> entries = Deref(_sourceSnapperHolder->GetProperty()).currentlySnapped().value();
  for (const SnappedState& entry : entries) {
    const Handle<ObjectInit>& item = entry.holderData.snapperObject;
    // A pour can last many frames, so each item is checked when its turn comes, and once more
    // before it is destroyed.
    if (!IsInTheHouse(item)) continue;
    const auto* food = item->GetProperty<IFood>();
    if (!food) {
      Log::Error("Snapped object is not supported: " + item->entity().path());
      continue;
    }
    ResetProgress();
    co_await Pour(item, food->GetColor(), run);
    ResetProgress();
    if (IsInTheHouse(item)) Spawning::Destroy(*item);
  }
}

Task<> TurnSnappedItemIntoLiquid::Pour(Handle<ObjectInit> food, Color color, ActionRun run) const {
  // Read before the first step, since the pour itself may add a layer and so change the count.
  const float leftOver = At(kLeftOver, receiver().drinkCount());
  float amount = 1;
  for (int step = 0; step < kMaxSteps && IsInTheHouse(food); ++step) {
    const float before = amount;
    amount = receiver().TakeDrink(color, amount, run.isImmediate ? kImmediateSpeed : _conversionRate);
    if (_applyProgressTween) {
      // Progress runs from a full food to the expected remainder. With one drink held before,
      // leftOver is 0.5, so an amount of 0.75 shows the timeline half way.
      _applyProgressTween->timeline()->setTimePassedPercentage(RemapClamped(amount, 1, leftOver, 0, 1));
    }
    // An unchanged amount is the receiver's sign that nothing more flows. An immediate run takes
    // its steps without a frame between them, so this test and kMaxSteps are what end it.
    if (amount == before) break;
    if (!run.isImmediate) co_await WaitForNextFrame();
  }
}

IDrinkReceiver& TurnSnappedItemIntoLiquid::receiver() const {
  return Deref(Deref(_targetLiquidContainer->holder().interactableInit()).GetPropertyOrLog<IDrinkReceiver>());
}

void TurnSnappedItemIntoLiquid::ResetProgress() const {
  if (_applyProgressTween) _applyProgressTween->timeline()->resetAllElementsToStart();
}

}  // namespace Vozira
