/*
 * Brings a scale, a sprite's colour or a sprite's size to a chosen target over time. Each kind
 * tells the shared base how to read the present value, how to write one and which vector a choice
 * leads to, with one component per letter given to the constructor. The fill also replaces the
 * base's course of change, so that timed actions can run beside the movement. Its target may
 * depend on another sprite, and working that out also places the fill.
 */
#include "engine/render/sprite_renderer.h"
#include "game/states/kinds/over_time_state.h"
#include "game/states/kinds/register.h"

namespace Vozira {
namespace {

/// Grows or shrinks a transform.
class ChangeLocalScaleOverTime final : public OverTimeState<3, OverTimeData<Vector3>> {
 public:
  ChangeLocalScaleOverTime() : OverTimeState("xyz") {}

  void Describe(Fields& fields) override {
    OverTimeState::Describe(fields);
    fields.Add("_target", _target).Required();
  }

 private:
  Vector3 value() const override { return _target->localScale(); }
  void SetValue(Vector3 scale) const override { _target->SetLocalScale(scale); }
  Vector3 TargetOf(const OverTimeData<Vector3>& data) const override { return data.target; }

  Handle<Transform> _target;
};

/// Fades a sprite from colour to colour.
class ChangeSpriteColorOverTime final : public OverTimeState<4, OverTimeData<Color>> {
 public:
  ChangeSpriteColorOverTime() : OverTimeState("rgba") {}

  void Describe(Fields& fields) override {
    OverTimeState::Describe(fields);
    fields.Add("_spriteRenderer", _spriteRenderer).Required();
  }

 private:
  // SetValue undoes this order of channels, so the two must change together, or red would come
  // back as another channel.
  static Vector4 ChannelsOf(Color color) { return {color.r, color.g, color.b, color.a}; }

  Vector4 value() const override { return ChannelsOf(_spriteRenderer->color()); }
  void SetValue(Vector4 c) const override { _spriteRenderer->SetColor({c.x, c.y, c.z, c.w}); }
  Vector4 TargetOf(const OverTimeData<Color>& data) const override { return ChannelsOf(data.target); }

  Handle<SpriteRenderer> _spriteRenderer;
};

/// Actions that run some time after a fill has begun, whether it has ended by then or not.
struct TimeSpentActions {
  void Describe(Fields& fields) {
    fields.Add("_timeSpent", timeSpent).Must(OverTimeData<Vector2>::IsNotNegative, "not be negative");
    fields.Add("_actions", actions);
  }

  Duration timeSpent;
  TriggeredActionsWithTarget actions;
};

/// A size to reach.
struct FillData : OverTimeData<Vector2> {
  void Describe(Fields& fields) {
    OverTimeData::Describe(fields);
    fields.Add("_timeSpentActions", timeSpentActions);
  }

  void Initialize(const ObjectInit& object) const {
    OverTimeData::Initialize(object);
    for (const TimeSpentActions& entry : timeSpentActions) entry.actions.Initialize(object);
  }

  std::vector<TimeSpentActions> timeSpentActions;
};

/// Fits a fill to another sprite: its targets are then shares of that one's size.
struct ResizeSpriteData {
  void Describe(Fields& fields) {
    fields.Add("_sampleSizeFrom", sampleSizeFrom).Required();
    fields.Add("_sizeMultiplier", sizeMultiplier);
    fields.Add("_offsetMultiplier", offsetMultiplier);
  }

  /// Puts the fill in its place, and gives the size for a share of 1.
  Vector2 Setup(Transform& fill) const {
    // Dividing by the world scale gives the size in the sample's own units: bounds of 6 by 4 at a
    // scale of 2 give 3 by 2.
    const Vector2 size = Vector2(sampleSizeFrom->bounds().size) / Vector2(sampleSizeFrom->transform().worldScale());
    // For a size of 3 by 2, an offset multiplier of (0.5, 0) puts the fill at (1.5, 0). Its z is
    // kept, so its depth does not change.
    fill.SetLocalPosition({size * offsetMultiplier, fill.localPosition().z});
    return size * sizeMultiplier;
  }

  Handle<SpriteRenderer> sampleSizeFrom;
  Vector2 sizeMultiplier{1, 1};
  Vector2 offsetMultiplier{0, 0};
};

/// Stretches a tiled or sliced sprite, after a delay and along a straight line.
class FillSpriteOverTime final : public OverTimeState<2, FillData> {
 public:
  FillSpriteOverTime() : OverTimeState("xy") {}

  void Describe(Fields& fields) override {
    OverTimeState::Describe(fields);
    fields.Add("_spriteRenderer", _spriteRenderer).Required();
    fields.Add("_sizeMultiplierData", _sizeMultiplierData);
  }

 private:
  Vector2 value() const override { return _spriteRenderer->size(); }
  void SetValue(Vector2 size) const override { _spriteRenderer->SetSize(size); }
  // With a sample sprite, a target cannot be known from the data alone, since it follows that
  // sprite's size.
  bool hasFixedTargets() const override { return _sizeMultiplierData.isNone(); }

  Vector2 TargetOf(const FillData& data) const override {
    // Asking for a target also moves the fill, through Setup. If a share of 1 is 3 by 2, a target
    // of (0.5, 1) becomes 1.5 by 2.
    return _sizeMultiplierData ? data.target * _sizeMultiplierData->Setup(_spriteRenderer->transform()) : data.target;
  }

  // The data is held by address across the waits, so it must outlive the task.
  Task<> Change(const FillData* data, Vector2 target) override {
    co_await Delay(data->delayBeforeStart.totalSeconds());
    if (!Begin(*data)) co_return;
    std::vector<Task<>> work;
    work.push_back(Fill(data, target));
    // These clocks start with the fill, after the delay: a delay of 1 second and a time spent of 2
    // run the actions 3 seconds after the call.
    for (const TimeSpentActions& entry : data->timeSpentActions) work.push_back(RunInTime(&entry));
    co_await WhenAll(std::move(work));
  }

  Task<> Fill(const FillData* data, Vector2 target) {
    // The handle is tested again after each wait, as the sprite may be gone by then. The task then
    // ends without arriving.
    while (_spriteRenderer) {
      // The step is a distance, not a share: at speed 10 and a frame of 0.1 seconds, going from
      // (0, 0) to (3, 4) first reaches (0.6, 0.8).
      SetValue(MoveTowards(value(), target, data->speed * Time::deltaTime()));
      // Tested before the wait, so a fill that is already at its target arrives without losing a
      // frame.
      if (IsAt(target)) co_return Arrive(*data, false);
      co_await WaitForNextFrame();
    }
  }

  Task<> RunInTime(const TimeSpentActions* entry) {
    co_await Delay(entry->timeSpent.totalSeconds());
    Run(entry->actions, false);
  }

  Handle<SpriteRenderer> _spriteRenderer;
  Option<ResizeSpriteData> _sizeMultiplierData;
};

}  // namespace

void RegisterOverTimeStates(TypeRegistry& types) {
  types.Add<IObjectState, ChangeLocalScaleOverTime, ChangeSpriteColorOverTime, FillSpriteOverTime>();
}

}  // namespace Vozira
