/*
 * Drops number and sign tiles into the three slots of a board and checks the text it shows. The
 * fixture registers the types and adds the tiles, LoadBoard builds slots and board, Put fills the
 * slots and Shown reads the outcome back. LoadBoard has to run before Put or Shown, since both
 * look up loaded objects by name.
 */
#include "game/toys/math_board.h"
#include "engine/text/register.h"
#include "game/toys/register.h"
#include "support/snap_test.h"

namespace Vozira {
namespace {

/// A board at x = 0 whose three slots stand at x = -3, 0 and 3, and tiles for 3, 7, 9, 0, plus and minus.
class MathBoardTest : public SnapTest {
 protected:
  MathBoardTest() {
    RegisterText(types());
    RegisterToys(types());
    for (const char* tile : {"three", "seven", "nine", "zero", "plus", "minus", "pebble"}) {
      // All tiles share snap type A with the slots, so even the pebble fits; it is the board that
      // has to tell numbers from other things.
      AddThing(tile, DraggableWith(R"("Snapper": {"_snapTypes": ["A"]})"));
    }
  }

  void LoadBoard() {
    const auto slot = [](int x) {
      // Room for two in a slot lets a test add a second tile beside the first.
      return Thing(R"({"SnapperHolder": {"_snapTypes": ["A"], "_simultaneouslySnapped": 2,
                                         "_onSnapperLimitReachedAction": "PreventSnapping"}})",
                   FormatText(R"({{"position": [{}, 3]}})", x));
    };
    // The board knows a tile by its address, so these must be the addresses of the tiles added
    // above; the fixed paths belong to numbers that no test puts in.
    const auto tile = [](std::string_view name) { return FormatText(R"("{}")", AddressOf(name).v); };
    Load(
        {{"first", slot(-3)},
         {"sign", slot(0)},
         {"second", slot(3)},
         {"board", FormatText(R"({{"components": {{"InteractableObjectHolder": {{"_interactableObject": {{
            "type": "MathBoard", "_firstNumber": "First", "_secondNumber": "Second", "_mathSign": "Sign",
            "_zero": {}, "_one": "things/one.json", "_two": "things/two.json", "_three": {}, "_four": "things/four.json",
            "_five": "things/five.json", "_six": "things/six.json", "_seven": {}, "_eight": "things/eight.json",
            "_nine": {}, "_add": {}, "_subtract": {}, "_resultText": "Result", "_idleFace": "Face"}}}}}},
            "children": {{"First": {{"components": {{"SnapperHolderForwarder": {{"_holder": "../../first"}}}}}},
              "Second": {{"components": {{"SnapperHolderForwarder": {{"_holder": "../../second"}}}}}},
              "Sign": {{"components": {{"SnapperHolderForwarder": {{"_holder": "../../sign"}}}}}},
              "Result": {{"components": {{"TextMesh": {{}}}}}}, "Face": {{}}}}}})",
                              tile("zero"), tile("three"), tile("seven"), tile("nine"), tile("plus"), tile("minus"))}});
  }

  /// The result, or "idle" while the face shows.
  std::string Shown() const {
    Entity& board = Object("board").entity();
    const bool isIdle = Deref(board.Find("Face")).activeSelf();
    const Entity& result = Deref(board.Find("Result"));
    // Exactly one of face and result may be active.
    EXPECT_NE(isIdle, result.activeSelf());
    return isIdle ? "idle" : Deref(result.GetComponent<TextMesh>()).text();
  }

  // Returns the sign's tile so that a test can take it away again.
  ObjectInit& Put(std::string_view first, std::string_view sign, std::string_view second) {
    SnapOnto(Object("first"), first);
    ObjectInit& signTile = SnapOnto(Object("sign"), sign);
    SnapOnto(Object("second"), second);
    return signTile;
  }
};

TEST_F(MathBoardTest, ShowsWhatTheTilesMake) {
  for (const auto& [first, sign, second, shown] :
       {std::tuple("three", "minus", "seven", "-4"), std::tuple("nine", "plus", "nine", "18"),
        std::tuple("zero", "minus", "zero", "0"), std::tuple("pebble", "plus", "nine", "idle")}) {
    // A fresh board for each row: 3 - 7 gives -4, and 0 - 0 must show "0" rather than count as
    // nothing.
    LoadBoard();
    EXPECT_EQ(Shown(), "idle");
    Put(first, sign, second);
    EXPECT_EQ(Shown(), shown) << first << ' ' << sign << ' ' << second;
    Unload();
  }
}

TEST_F(MathBoardTest, TakingATileAwayShowsTheIdleFaceAndTheFirstTileInASlotCounts) {
  LoadBoard();
  ObjectInit& minus = Put("three", "minus", "seven");
  minus.LeaveCarrier(true);
  EXPECT_EQ(Shown(), "idle");

  SnapOnto(Object("sign"), "plus");
  EXPECT_EQ(Shown(), "10");
  // Were the nine counted, this would be 9 + 7 = 16 instead of 3 + 7 = 10.
  SnapOnto(Object("first"), "nine");
  EXPECT_EQ(Shown(), "10");
}

}  // namespace
}  // namespace Vozira
