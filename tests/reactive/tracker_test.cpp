/*
 * Checks the life of a Subscription and of the DisposableTracker that ends many of them together.
 * Callbacks made by Noting append a letter to one shared string, so the order of the letters shows
 * what was ended and when. The tracker tests also read the error log, because a tracker reports
 * misuse there and carries on. Many callbacks reach back into the object that is ending them,
 * which is the case these tests guard most closely.
 */
#include "reactive_test.h"

namespace Quillkit {
namespace {

class SubscriptionTest : public ReactiveTest {
 protected:
  Subscription Noting(char name) {
    return Subscription([this, name] { ended += name; });
  }

  std::string ended;
};
using TrackerTest = SubscriptionTest;

TEST_F(SubscriptionTest, EndsOnceEvenFromItsOwnCallback) {
  Subscription subscription;
  subscription = Subscription([&] {
    EXPECT_TRUE(subscription.isSubscribed());
    EXPECT_FALSE(subscription.Unsubscribe());
    // Empties the variable while its own callback is running. The lambda still has to reach the
    // next statement, so the registration must stay alive until the callback returns, yet be gone
    // once Unsubscribe has.
    subscription = {};
    ended += 'A';
  });
  const auto weak = std::weak_ptr(subscription.registration());
  EXPECT_TRUE(subscription.Unsubscribe());
  EXPECT_EQ(ended, "A");
  EXPECT_TRUE(weak.expired());
}

TEST_F(SubscriptionTest, StaysInForceWhenItsCallbackThrows) {
  bool fails = true;
  const Subscription subscription([&] {
    if (std::exchange(fails, false)) Fail();
  });
  EXPECT_THROW(subscription.Unsubscribe(), std::runtime_error);
  EXPECT_TRUE(subscription.isSubscribed());
  EXPECT_TRUE(subscription.Unsubscribe());
  EXPECT_FALSE(subscription.Unsubscribe());
}

TEST_F(SubscriptionTest, CombinatorsFollowTheirParts) {
  const Subscription spent = Noting('A');
  spent.Unsubscribe();
  // The first part is already spent, so chained reports false, but its first call still runs the
  // added callback. The second call adds nothing: the final text holds a single '!'.
  const Subscription chained = spent.AndThen([&] { ended += '!'; });
  EXPECT_FALSE(chained.Unsubscribe());
  EXPECT_FALSE(chained.Unsubscribe());

  const Subscription joined = JoinSubscriptions({spent, Noting('B'), Noting('C')});
  EXPECT_TRUE(joined.isSubscribed());
  EXPECT_TRUE(joined.Unsubscribe());
  EXPECT_FALSE(joined.isSubscribed());
  EXPECT_EQ(ended, "A!BC");
  EXPECT_EQ(JoinSubscriptions({}), Subscription::Empty());
}

TEST_F(TrackerTest, ReusesTheLastFreedPlaceAndIsUsableAfterDisposal) {
  const Subscription a = Noting('A');
  const Subscription b = Noting('B');
  // Tracking a twice keeps one entry, so the places are A, B, C. Untracking b frees the middle one
  // and D takes it, which gives a count of 3 and the ending order A, D, C.
  for (const Subscription& subscription : {a, b, Noting('C'), a}) tracker.Track(subscription);
  tracker.Untrack(b);
  tracker.Track(Noting('D'));
  EXPECT_EQ(tracker.trackedCount(), 3);
  EXPECT_EQ(tracker.trackedDisposables().front(), a);
  tracker.Dispose();
  tracker.Track(Noting('E'));
  tracker.Dispose();
  EXPECT_EQ(ended, "ADCE");
}

TEST_F(TrackerTest, LogsMisbehaviourDuringDisposalAndGoesOn) {
  tracker.Track(Fail);
  // Something tracked while disposal is under way is reported and ended at once, so A comes before
  // B, although B was tracked earlier.
  tracker.Track([&] { tracker.Track(Noting('A')); });
  tracker.Track([&] { tracker.Dispose(); });
  tracker.Track(Noting('B'));
  tracker.Dispose();
  EXPECT_EQ(ended, "AB");
  EXPECT_EQ(tracker.trackedCount(), 0);
  EXPECT_THAT(TakeErrors(), ElementsAre("Disposing of a tracker which failed with an exception!\n\nbroken",
                                        StartsWith("Tried to track "),
                                        testing::HasSubstr("Dispose() invoked while inside of Dispose(), for ")));
}

TEST_F(TrackerTest, CopiesShareTheirContentsAndSurviveTheirOwner) {
  auto inner = std::make_unique<DisposableTracker>();
  tracker.Track(*inner);
  // Destroys the tracker from inside its own disposal. A is tracked after this callback and must
  // still be ended.
  inner->Track([&] { inner.reset(); });
  inner->Track(Noting('A'));
  tracker.Dispose();
  EXPECT_EQ(ended, "A");
}

TEST_F(TrackerTest, OneThatIsDroppedFullSaysSoAndEndsNothing) {
  Subscription kept;
  {
    const DisposableTracker forgotten;
    kept = source.Subscribe(forgotten, [] {});
  }
  EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("DisposableTracker had not disposed things upon finalization")));
  EXPECT_TRUE(kept.Unsubscribe());
}

}  // namespace
}  // namespace Quillkit
