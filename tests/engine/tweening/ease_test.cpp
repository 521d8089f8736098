/*
 * Samples eases, curves and gradients at chosen moments and compares the values. Curves and
 * gradients are loaded from the JSON form that content uses, so their parsing and its refusals are
 * covered along with the evaluation.
 */
#include <gmock/gmock.h>

#include "core/enum_names.h"
#include "engine/tweening/animation_curve.h"
#include "engine/tweening/gradient.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

TEST(EaseTest, EveryEaseRunsFromZeroToOneWithoutAJump) {
  constexpr int kSteps = 2000;
  ASSERT_EQ(EnumMembers<Ease>().size(), 36);
  for (const auto& [ease, name] : EnumMembers<Ease>()) {
    float last = 0;
    for (int step = 0; step <= kSteps; ++step) {
      const float value = Eased(ease, static_cast<float>(step) / kSteps);
      // With 2000 steps the limit still allows a slope of 80, enough for the steepest ease, while
      // a real jump would exceed it. As last starts at 0, the first step also checks the start.
      ASSERT_NEAR(value, last, 0.04f) << name << " at step " << step;
      last = value;
    }
    EXPECT_EQ(last, 1) << name;
  }
}

TEST(EaseTest, NumbersGiveTheWellKnownShapes) {
  // The numbers are cast to Ease, so reordering the enumerators fails here. For example, 10 at
  // 0.75 gives 1 - 0.25 * 0.25 = 0.9375.
  const std::tuple<int, float, float> cases[] = {
      {0, 0.5f, 0.75f},      {1, 0.3f, 0.3f},     {4, 0.25f, 0.14645f},  {5, 0.5f, 0.25f},    {10, 0.75f, 0.9375f},
      {18, 0.5f, 0.96875f},  {20, 0.6f, 0.2f},    {24, 0.15f, 1.35355f}, {27, 0.5f, 1.0877f}, {30, 4 / 11.f, 1},
      {30, 6 / 11.f, 0.75f}, {30, 0.2f, 0.3025f}, {32, 2 / 3.f, 0}};
  for (const auto& [number, progress, expected] : cases) {
    EXPECT_NEAR(Eased(Ease{number}, progress), expected, 1e-4) << number;
  }
  // With an overshoot of 0 the curve is a plain cube: 0.5 * 0.5 * 0.5 = 0.125.
  EXPECT_NEAR(Eased(Ease::InBack, 0.5f, {0}), 0.125f, 1e-5);
  EXPECT_NEAR(Eased(Ease::OutElastic, 0.25f, {1, 0.5f}), 1.17678f, 1e-4);
}

using KeyframeTest = EngineTest;

TEST_F(KeyframeTest, ACurveEasesIntoEachKeyJumpsAndHoldsItsEnds) {
  // A key's ease shapes the way into that key: at time 2, half of the way from 2 to 6 gives 2 + 4
  // * 0.25 = 3. Of two keys at the same time the later one counts from that moment on.
  const auto curve = StoredValue::Parse(R"([[1, 2], [3, 6, "InQuad"], [3, 0], [4, 1]])").As<AnimationCurve>();
  for (const auto& [time, value] : {std::pair{0.f, 2.f}, {2, 3}, {3, 0}, {3.5f, 0.5f}, {9, 1}}) {
    EXPECT_EQ(curve.Evaluate(time), value) << time;
  }
  // A bare ease name stands for a curve from 0 to 1.
  EXPECT_EQ(StoredValue::Parse(R"("InQuad")").As<AnimationCurve>().Evaluate(0.5f), 0.25f);

  for (const char* wrong : {"[]", "[[1, 0], [0, 1]]", "[[0]]", "[0, 1]", R"([[0, 0, "Wobbly"]])"}) {
    EXPECT_THROW(StoredValue::Parse(wrong).As<AnimationCurve>(), ContentError) << wrong;
  }
}

TEST_F(KeyframeTest, AGradientLoadsFromKeysOrFromColours) {
  // Colours without times are spread evenly, here at 0, 0.5 and 1.
  const auto gradient = StoredValue::Parse(R"(["#ff0000", "#00ff00", "#00ff0000"])").As<Gradient>();
  EXPECT_EQ(gradient.Evaluate(0.25f), Color(0.5f, 0.5f, 0));
  EXPECT_EQ(gradient.Evaluate(0.75f), Color(0, 1, 0, 0.5f));
  EXPECT_EQ(gradient, StoredValue::Parse(R"([[0, "#ff0000"], [0.5, "#00ff00"], [1, "#00ff0000"]])").As<Gradient>());
}

}  // namespace
}  // namespace Engine
