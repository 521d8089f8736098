/*
 * Exercises push streams through a Subject2<int> that the fixture shares with every test: handlers
 * are attached, values pushed, and the recordings, subscriber count, tracker or captured log
 * compared afterwards. Several handlers change the stream from inside a delivery, by pushing,
 * unsubscribing or destroying it. Fail leaves its error in the log, so such a test must collect it
 * with TakeErrors before the fixture's destructor demands an empty log.
 */
#include "reactive/from_event.h"
#include "reactive_test.h"

namespace Quillkit {
namespace {

using ObservableTest = ReactiveTest;

TEST_F(ObservableTest, EventsPushedByAHandlerWaitTheirTurnInOrder) {
  Recording<int> latecomer;
  source.subscribeForOneEvent(tracker, [&] {
    // The 1 is still being delivered, so these values queue up behind it and the second subscriber
    // sees 1, 2, 3, 4 rather than 2 first.
    Push({2, 3, 4});
    latecomer = Record(source);
    // Counts just the second subscriber: the one-event subscription has already ended, and the
    // latecomer joins the count later. It misses the 1 but receives the queued values.
    EXPECT_EQ(source.subscriberCount(), 1);
  });
  const auto second = Record(source);
  source.Push(1);
  EXPECT_THAT(second.Take(), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(latecomer.Take(), ElementsAre(2, 3, 4));
  EXPECT_EQ(source.ToString(), "Subject2(2 subs)");
}

TEST_F(ObservableTest, ASubscriberEndedDuringADeliveryMissesItAndLeavesItsTracker) {
  Recording<int> victim;
  // Subscribed before the victim, so it runs first and ends the victim before its turn comes. It
  // captures by reference because the recording is filled in on the next line.
  source.Subscribe(tracker, [&] { victim.subscription.Unsubscribe(); });
  victim = Record(source);
  source.Push(1);
  EXPECT_THAT(victim.Take(), IsEmpty());
  EXPECT_EQ(tracker.trackedCount(), 1);
}

TEST_F(ObservableTest, AThrowingSubscriberIsLoggedAndDropped) {
  const Subscription thrower = source.Subscribe(tracker, Fail);
  const auto later = Record(source);
  Push({1, 2});
  EXPECT_THAT(later.Take(), ElementsAre(1, 2));
  // One error for two pushes: the second push no longer reached the thrower. Its handle still
  // answers true to a first Unsubscribe.
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("broken")));
  EXPECT_TRUE(thrower.Unsubscribe());
  EXPECT_EQ(source.subscriberCount(), 1);
}

TEST_F(ObservableTest, ALostHandleIsReportedByTheDeliveryAndTheSweepAndItsHandlerNeverRuns) {
  std::vector<std::string> hooked;
  Observable::onError() = [&](const std::string& message) { hooked.push_back(message); };
  // Neither the tracker nor the caller keeps the returned handle, which is what makes this
  // subscription lost.
  source.Subscribe(untracked, [] { ADD_FAILURE(); });
  const auto kept = Record(source);
  Push({1, 2});
  const std::string lost =
      "Active subscription was garbage collected! You should always properly track your subscriptions. ";
  EXPECT_THAT(hooked, ElementsAre(lost, lost));
  EXPECT_THAT(TakeErrors(), ElementsAre(lost, lost));
  EXPECT_THAT(kept.Take(), ElementsAre(1, 2));
  EXPECT_EQ(source.subscriberCount(), 1);
}

TEST_F(ObservableTest, AnEntryTellsWhetherItIsActiveAndWhetherItWasUnsubscribed) {
  struct Entry final : Subscriber {
    void Receive(const void*) override {}
  };
  const auto entry = std::make_shared<Entry>();
  // The first flag says active, the second unsubscribed, so a fresh entry differs from an ended
  // one.
  EXPECT_EQ(entry->ToString(), "ObservableSubscription(False, False)");
  const Subscription subscription = source.node()->Subscribe(tracker, entry);
  EXPECT_EQ(entry->ToString(), "ObservableSubscription(True, False)");
  subscription.Unsubscribe();
  EXPECT_EQ(entry->ToString(), "ObservableSubscription(False, True)");
}

TEST_F(ObservableTest, AHandlerMayDestroyTheSubjectAndItsOwnTracker) {
  struct Owner {
    Subject2<> closed;
    DisposableTracker tracker;
    ~Owner() { tracker.Dispose(); }
  };
  auto owner = std::make_unique<Owner>();
  std::string said;
  // The text is owned by the handler, and 100 characters do not fit a small-string buffer. Reading
  // it after the reset requires the delivery to keep the handler alive although subject and
  // tracker are gone.
  owner->closed.Subscribe(owner->tracker, [&, text = std::string(100, 'x')] {
    owner.reset();
    said = text;
  });
  owner->closed.Push();
  EXPECT_EQ(said.size(), 100u);
}

TEST_F(ObservableTest, AnAdapterIsRegisteredOnlyWhileSomebodyListens) {
  std::vector<Observable::UnitCallback> listeners;
  // std::erase compares, so the removal must be given a callback equal to the one that was added.
  const auto stream = Observable::FromEventUnit([&](const auto& listener) { listeners.push_back(listener); },
                                                [&](const auto& listener) { std::erase(listeners, listener); });
  for (int round = 0; round < 2; ++round) {
    EXPECT_THAT(listeners, IsEmpty());
    const auto first = Record(stream);
    const auto second = Record(stream);
    first.subscription.Unsubscribe();
    // Two subscribers share one registered listener, and it survives the first one leaving. The
    // second round shows that the stream can attach again after a full detachment.
    ASSERT_EQ(listeners.size(), 1u);
    listeners.front()();
    EXPECT_EQ(second.Take().size(), 1u);
    second.subscription.Unsubscribe();
  }
  EXPECT_TRUE(stream.hasSource());
  EXPECT_FALSE(source.hasSource());
}

TEST_F(ObservableTest, AFailedAttachmentIsTriedAgainByTheNextSubscriber) {
  int attempts = 0;
  const auto stream = Observable::Create<int>([&](const Emit<int>& emit) {
    if (++attempts == 1) Fail();
    // With the untracked tracker, the returned handle is all that keeps this inner subscription,
    // so it must be passed back to the stream.
    return source.Subscribe(untracked, emit);
  });
  EXPECT_THROW(Record(stream), std::runtime_error);
  const auto second = Record(stream);
  source.Push(7);
  EXPECT_THAT(second.Take(), ElementsAre(7));
}

TEST_F(ObservableTest, TheEmptyStreamKeepsNothing) {
  EXPECT_EQ(Record(Observable::Empty<int>()).subscription, Subscription::Empty());
  EXPECT_EQ(tracker.trackedCount(), 0);
}

TEST_F(ObservableTest, OneEventNeedsNobodyToKeepItsHandle) {
  std::vector<int> seen;
  source.Map(TimesTen).subscribeForOneEvent(untracked, [&](int value) { seen.push_back(value); });
  Push({1, 2, 3});
  EXPECT_THAT(seen, ElementsAre(10));
  EXPECT_EQ(source.subscriberCount(), 0);
}

TEST_F(ObservableTest, TheSubTrackerIsEmptiedByTheNextEventOrTheOuterTracker) {
  std::vector<int> story;
  const Subscription subscription = source.SubscribeWithSubTracker(tracker, [&](int value, ITracker& subTracker) {
    story.push_back(value);
    // Cleanup for 1 runs before the handler sees 2, giving 1, -1, 2. Unsubscribing leaves the
    // cleanup for 2 pending until the outer tracker is disposed.
    subTracker.Track([&story, value] { story.push_back(-value); });
  });
  Push({1, 2});
  subscription.Unsubscribe();
  EXPECT_THAT(story, ElementsAre(1, -1, 2));
  tracker.Dispose();
  EXPECT_THAT(story, ElementsAre(1, -1, 2, -2));
}

TEST_F(ObservableTest, SubscribeLastReplacesTheSubscriptionInItsSlot) {
  Subscription slot;
  int last = 0;
  source.SubscribeLast(slot, [] { ADD_FAILURE(); });
  // Ends the subscription that the slot held, so the failing handler is gone before the push.
  source.SubscribeLast(slot, [&](int value) { last = value; });
  source.Push(4);
  EXPECT_EQ(last, 4);
}

}  // namespace
}  // namespace Quillkit
