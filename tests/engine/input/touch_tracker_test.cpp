/*
 * Feeds finger events to a TouchTracker frame by frame and compares its touches as text, in the
 * order the tracker lists them. The pointer numbers in the events are not the finger ids in the
 * touches: pointer 77 shows as finger 0.
 */
#include "engine/input/touch_tracker.h"

#include <gmock/gmock.h>

namespace Engine {
namespace {

using enum FingerEvent::Kind;

class TouchTrackerTest : public testing::Test {
 protected:
  /// Runs a frame after `events`, and tells its touches as "id phase x".
  std::string Frame(std::initializer_list<FingerEvent> events = {}) {
    // In the order of TouchPhase, whose value is the index.
    constexpr const char* kPhases[] = {"began", "moved", "still", "ended"};
    for (const FingerEvent& event : events) tracker.Receive(event);
    tracker.NextFrame();
    std::vector<std::string> words;
    for (const Touch& touch : tracker.touches()) {
      const char* phase = touch.cancelled ? "cancelled" : kPhases[static_cast<int>(touch.phase)];
      words.push_back(fmt::format("{} {} {}", touch.fingerId, phase, touch.position.x));
    }
    return fmt::to_string(fmt::join(words, ", "));
  }

  TouchTracker tracker;
};

TEST_F(TouchTrackerTest, AFingerHasOnePhaseInEveryFrame) {
  EXPECT_EQ(Frame({{Down, 77, {1, 0}}, {Move, 77, {2, 0}}}), "0 began 1");
  EXPECT_EQ(Frame({{Move, 77, {5, 0}}}), "0 moved 5");
  // Measured from 1, the position last shown, and not from the 2 that came in the same frame as
  // Down.
  EXPECT_EQ(tracker.touches()[0].delta, glm::vec2(4, 0));
  EXPECT_EQ(Frame(), "0 still 5");
  EXPECT_EQ(Frame({{Move, 77, {6, 0}}, {Up, 77, {7, 0}}}), "0 ended 7");
  EXPECT_EQ(Frame({{Move, 77, {8, 0}}}), "");
}

TEST_F(TouchTrackerTest, TapsWithinOneFrameTakeTwoAndNoneIsLost) {
  EXPECT_EQ(Frame({{Down, 1, {1, 0}}, {Up, 1, {2, 0}}, {Down, 1, {3, 0}}, {Up, 1, {4, 0}}}), "0 began 1, 1 began 3");
  // Both taps still owe their ended phase, so ids 0 and 1 are taken and the new touch gets 2; a
  // frame later 0 is free.
  EXPECT_EQ(Frame({{Down, 1, {5, 0}}}), "0 ended 2, 1 ended 4, 2 began 5");
  EXPECT_EQ(Frame({{Down, 2, {6, 0}}}), "2 still 5, 0 began 6");
}

TEST_F(TouchTrackerTest, AnEleventhFingerIsIgnoredEvenWhenAnIdComesFree) {
  for (int pointer = 0; pointer <= kMaxFingers; ++pointer) tracker.Receive({Down, pointer});
  Frame();
  EXPECT_EQ(tracker.touches().size(), kMaxFingers);
  Frame({{Up, 3}});
  // The extra pointer is still down, but a move does not let it in.
  Frame({{Move, kMaxFingers, {1, 1}}});
  EXPECT_EQ(tracker.touches().size(), kMaxFingers - 1);
}

TEST_F(TouchTrackerTest, ACancelOrALostUpEndsTheTouchWhereItWas) {
  Frame({{Down, 1, {1, 0}}, {Down, 2, {2, 0}}});
  // A second Down for pointer 2 means that its Up got lost.
  EXPECT_EQ(Frame({{Cancel, 1}, {Down, 2, {9, 0}}}), "0 cancelled 1, 1 cancelled 2, 2 began 9");
  tracker.CancelAll();
  EXPECT_EQ(Frame(), "2 cancelled 9");
}

}  // namespace
}  // namespace Engine
