/*
 * Pins down the numeric conventions other code can lean on: rounding, angle direction, degenerate
 * input and range ends. Most cases are single calls with exact results; a tolerance is used where
 * trigonometry adds error. The random test reseeds the shared generator, so its draws repeat from
 * run to run.
 */
#include "core/math.h"

#include <gmock/gmock.h>

#include "core/errors.h"
#include "core/math_exts.h"
#include "core/random.h"

namespace Brimvale {
namespace {

TEST(Math, RoundsHalvesToEvenAndSaturates) {
  EXPECT_EQ(RoundToInt(2.5f), 2);
  // Of the two nearest whole numbers, -3 and -4, the even one is taken.
  EXPECT_EQ(RoundToInt(-3.5f), -4);
  EXPECT_EQ(FloorToInt(kInfinity), std::numeric_limits<int>::max());
  EXPECT_EQ(CeilToInt(std::nanf("")), 0);
}

TEST(Math, AnglesTakeTheShortWayRound) {
  EXPECT_EQ(DeltaAngle(350, 10), 20);
  // The short way from 10 to 350 is -20 degrees, and half of it leads to 0.
  EXPECT_EQ(LerpAngle(10, 350, 0.5f), 0);
  // Counterclockwise is positive, so turning from up to right gives -90.
  EXPECT_FLOAT_EQ(SignedAngle({0, 1}, {1, 0}), -90);
  EXPECT_EQ(SignedAngle({0, 1}, {}), 0);
  // From 350 to 30 is 40 degrees through zero; halfway is 370, which reads as 10.
  EXPECT_NEAR(ToEuler(Lerp(RotationZ(350), RotationZ(30), 0.5f)).z, 10, 1e-3);
}

TEST(Math, EulerAnglesSurviveARoundTrip) {
  // The last case pitches by 90 degrees, where x and z turns can't be told apart and the angles
  // need a convention.
  for (const Vector3& angles : {Vector3(0, 0, 270), Vector3(0, 180, 30), Vector3(20, 300, 140), Vector3(90, 40, 0)}) {
    EXPECT_LT(Distance(ToEuler(FromEuler(angles)), angles), 1e-2f);
  }
  EXPECT_TRUE(Approximately(RotationZ(90) * Vector3(1, 0, 0), Vector3(0, 1, 0)));
}

TEST(Math, VectorsWithoutLengthStayFinite) {
  EXPECT_EQ(Normalized(Vector2()), Vector2(0, 0));
  // The points coincide, so there is no direction to divide out, and a negative step must not
  // yield NaN.
  EXPECT_EQ(MoveTowards(Vector2(1, 1), Vector2(1, 1), -1), Vector2(1, 1));
  EXPECT_EQ(MoveTowards(Vector2(), Vector2(0, 4), 1), Vector2(0, 1));
}

TEST(Math, RemapsBeyondTheEndsOrUpToThem) {
  EXPECT_EQ(Remap(15, 0, 10, 0, 100), 150);
  EXPECT_EQ(Remap(2.5f, 0, 10, 100, 0), 75);
  EXPECT_EQ(RemapClamped(15, 0, 10, 0, 100), 100);
  // An empty source range gives the target's end, even for 3, which lies below it.
  EXPECT_EQ(RemapClamped(3, 4, 4, 10, 20), 20);
  EXPECT_THAT([] { Remap(3, 4, 4, 10, 20, RemapEmptyRangeBehaviour::ThrowException); },
              testing::ThrowsMessage<ArgumentError>(
                  "Can't remap source range [4..4] to target range [10..20] because the source range is empty!"));
}

TEST(Math, SmallHelpersKeepTheirConventions) {
  EXPECT_EQ(SignAsInt(-0.f), 1);
  // The point is projected onto the segment: x is 1 of 4, and the height of 5 doesn't count.
  EXPECT_EQ(InverseLerpPoint({1, 5, 0}, {}, {4, 0, 0}), 0.25f);
  // Bounds hold centre and size: -0.5 to 0.5 joined with 2.5 to 3.5 spans 4 around 1.5.
  EXPECT_EQ(Encapsulated({{}, {1, 1, 1}}, {{3, 0, 0}, {1, 1, 1}}), (Bounds{{1.5f, 0, 0}, {4, 1, 1}}));
  EXPECT_EQ(ToStringWithHtmlTagsColoring(Color::kRed), "<color=#FF0000FF>RGBA(1.000, 0.000, 0.000, 1.000)</color>");
  EXPECT_EQ(HashCodeCombineIgnoreOrder(1, 2, 3), HashCodeCombineIgnoreOrder(3, 1, 2));
  EXPECT_EQ(ToTimeSpanSeconds(0.0006f).count(), 1);
  EXPECT_THROW(ToTimeSpanSeconds(std::nanf("")), ArgumentError);
}

TEST(Random, WholeRangesLeaveOutTheirEndAndASeedRepeats) {
  Random::Seed(1);
  const float first = Random::Value();
  std::set<int> up;
  std::set<int> down;
  for (int draw = 0; draw < 100; ++draw) {
    up.insert(Random::Range(1, 4));
    // With reversed arguments the second is still the one left out, so 1 can't be drawn.
    down.insert(Random::Range(4, 1));
    EXPECT_LE(Magnitude(Random::InsideUnitCircle()), 1);
  }
  EXPECT_THAT(up, testing::ElementsAre(1, 2, 3));
  EXPECT_THAT(down, testing::ElementsAre(2, 3, 4));
  Random::Seed(1);
  EXPECT_EQ(Random::Value(), first);
}

}  // namespace
}  // namespace Brimvale
