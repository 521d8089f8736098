/*
 * Checks that a web address is opened only after the gate's granted callback runs. The Gate
 * component keeps that callback, so the test decides when the gate is answered. With no gate at
 * all, the request ends in one logged error.
 */
#include "services/contracts/kid_lock.h"

#include <gmock/gmock.h>

#include "support/platform_test.h"

namespace Brimvale {
namespace {

/// A gate that the test answers.
struct Gate final : Component, IKidLock {
  void SetAccessGrantedDelegate(std::function<void()> del) override { granted = std::move(del); }
  void SetAccessDeniedDelegate(std::function<void()>) override {}
  void InitLock() override { isOpen = true; }
  IRxVal<bool> isVisibleRx() const override { return RxVal::A(isOpen); }

  std::function<void()> granted;
  bool isOpen = false;
};

using GateTest = PlatformTest;

TEST_F(GateTest, AnAddressOpensOnlyOnceAGateHasBeenAnswered) {
  OpenAddressBehindGate(nullptr, "https://example.org/no-gate");
  EXPECT_EQ(log.TakeErrors().size(), 1u);

  Gate& gate = Entity::Create("Gate").AddComponent<Gate>();
  OpenAddressBehindGate(gate, "");
  // The grant belongs to the empty address and opens nothing. The next request stores its own
  // callback and must wait for a new answer, so the earlier grant doesn't carry over.
  gate.granted();
  OpenAddressBehindGate(gate, "https://example.org");
  EXPECT_TRUE(gate.isOpen);
  EXPECT_TRUE(platform.openedAddresses().empty());

  gate.granted();
  EXPECT_THAT(platform.openedAddresses(), testing::ElementsAre("https://example.org"));
  EXPECT_TRUE(log.errors().empty());
}

}  // namespace
}  // namespace Brimvale
