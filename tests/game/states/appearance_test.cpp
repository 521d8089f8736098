/*
 * Plays with toys that leave stickers on a board or take the colour of a pot, and checks the look
 * before and after a restart, along with the saved text between them.
 */
#include "game/states/color_changer.h"
#include "game/states/overlay_sprites.h"
#include "states_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class AppearanceTest : public StatesTest {
 protected:
  /// The letters of the sprites that are shown on the board.
  std::string Stickers() const {
    // Letters come in the order of the board's children, so the result tells which sticker is
    // older. An inactive child is passed over before its renderer is asked for.
    std::string letters;
    for (const Entity* child : Object("board").entity().children()) {
      for (const char letter : std::string("abcd")) {
        const auto sprite = Use<Content>().Require<Sprite>(std::string("art#") + letter);
        if (child->activeSelf() && child->RequireComponent<SpriteRenderer>().sprite() == sprite) letters += letter;
      }
    }
    return letters;
  }
};

TEST_F(AppearanceTest, FourStickersUnderALimitOfTwoLeaveTheLastThree) {
  for (const char* name : {"a", "b", "c", "d"}) AddThing(name, DraggableWith());
  Load(Room(
      {{"board", Thing(R"({"OverlaySprites": {"_template": "Sticker", "_limitCount": 2, "_rules":
    {"things/a": "art#a", "things/b": "art#b", "things/c": "art#c", "things/d": "art#d"}}})",
                       R"({"position": [3, 0], "children": {"Sticker": {"components": {"SpriteRenderer": {}}}}})")}}));
  // The second b adds no further sticker and the peg has no rule, so d is the fourth, and a has to
  // go.
  for (const char* name : {"a", "b", "c", "b", "peg", "d"}) {
    ObjectInit& stamp = SpawnThing(name, {-3, -4, 0});
    Wait(0.1f);
    Carry(stamp, {3, 0.2f});
    // The board is at (3, 0). The stamp is taken away from it before it is let go, so it does not
    // stay there.
    HoldAt({-7, 0});
    Lift();
    Wait(1.5f);
  }
  EXPECT_EQ(Stickers(), "bcd");
  EXPECT_THAT(SaveText(), HasSubstr(R"({"t":5,"arr":[{"address":"things/b.json","isSceneObject":false,)"
                                    R"("_address":"things/b.json","_isSceneObject":false},)"));
  Restart();
  EXPECT_EQ(Stickers(), "bcd");
}

TEST_F(AppearanceTest, AToyTakesTheColourOfItsPotAndKeepsIt) {
  AddThing("toy", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]},
    "ColorChanger": {"_sprites": ["."], "_changeColorDuration": 0.5})"),
           R"({"components": {"SpriteRenderer": {}}})");
  Load({{"pot", Thing(FormatText(R"({{{}, "ColorSource": {{"color": "#ff0000", "indicatorSprites": ["."]}}}})", kHook),
                      R"({"components": {"SpriteRenderer": {}}})")}});
  EXPECT_EQ(Part("pot").color(), Color::kRed);

  SpawnThing("toy").GetProperty<ColorChanger>()->ApplyColor(Color::kBlue);
  // Shorter than the change of 0.5 seconds, so the pot's red meets a change to blue that is still
  // running.
  Wait(0.2f);
  SnapInto(Object("pot"), Object("toy"));
  Wait(0.6f);
  Object("toy").LeaveCarrier(true);
  EXPECT_THAT(SaveText(), HasSubstr(R"({"t":9,"clr":[{"r":1,"g":0,"b":0,"a":1}]})"));
  Restart();

  ColorChanger::SaveData tooMany;
  // Two colours for a toy with one sprite: the state is refused as a whole, and the red from the
  // save stays.
  tooMany.colors = {Color::kBlue, Color::kBlue};
  PropertyOf<ColorChanger>("toy").SetStateFromSave(tooMany);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Save cannot be applies for sprites")));
  EXPECT_EQ(Part("toy").color(), Color::kRed);
}

}  // namespace
}  // namespace Vozira
