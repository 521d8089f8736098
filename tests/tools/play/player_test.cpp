/*
 * Runs short scripts against a headless app and checks what came of them. The fixture packs one
 * scene into a temporary folder and adds commands of its own to the full vocabulary. Its Play
 * starts a new app on that folder, runs the script and returns the failure's text, or an empty
 * string. What a script did is then read from the printed output, from a saved picture, or from
 * the touches that a probe component noted inside the app. The last test needs none of this and
 * checks ParseDate alone.
 */
#include "play/player.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "engine/content/archive_format.h"
#include "engine/input/input.h"
#include "engine/system/folder_file_system.h"
#include "platform/graphics/sdl_image_codec.h"
#include "play/targets.h"
#include "support/temporary_folder.h"

namespace Vozira::Play {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// One world unit is 72 pixels, and the origin is at 640,360.
constexpr const char* kScene = R"({"children": {
  "Camera": {"position": [0, 0, -10], "components": {"Camera": {"main": true, "backgroundColor": "#ff0000"}}},
  "Kitchen": {"children": {"Shelf": {"children": {
    "Cup": {"position": [-5, 0], "components": {"BoxCollider": {"offset": [0, 1]}}}}}}},
  "Garden": {"children": {"Cup": {"position": [5, 0], "components": {"BoxCollider": {}}}}},
  "Far away": {"position": [40, 0], "components": {"BoxCollider": {}}},
  "Menu": {"active": false, "components": {"Canvas": {"referenceSize": [640, 360]}}, "children": {
    "Go": {"components": {"RectTransform": {"anchor": "TopLeft", "size": [100, 40]}, "Text": {"text": "Go on"}, "Button": {}}},
    "Mark": {"components": {"RectTransform": {"anchor": "TopLeft", "size": [100, 40], "position": [0, -30]}}},
    "Fader": {"active": false, "components": {"Image": {}}}}},
  "Hidden": {"active": false},
  "Flipped": {"rotation": -90, "scale": [-1, 1, 1]}}})";

/// Notes where each touch begins and ends.
struct TouchProbe : Component {
  explicit TouchProbe(std::vector<std::string>& notes) : notes(notes) {}

  void OnUpdate() override {
    // Moves are left out, so a whole drag leaves two notes: where it starts and where it ends.
    for (const Touch& touch : Use<Input>().touches()) {
      if (touch.phase == TouchPhase::Began) notes.push_back("down " + PointText(touch.position));
      if (touch.phase == TouchPhase::Ended) notes.push_back("up " + PointText(touch.position));
    }
  }

  // Refers to the fixture's list, which outlives the app in Play, so the notes can be read once
  // the app is gone.
  std::vector<std::string>& notes;
};

class PlayerTest : public testing::Test {
 protected:
  PlayerTest() {
    // The stream is a temporary that closes at the end of this statement, so the archive is
    // complete on disk before an app opens it.
    std::ofstream(folder.path() / "resources.pak") << EncodeArchive({{"scenes/Start.json", kScene}});
    // A script has to run this before its first touch, since a touch made without the probe leaves
    // no note.
    const auto probe = [this](Player&, Words&) { Entity::Create("Probe").AddComponent<TouchProbe>(touches); };
    _vocabulary.commands.push_back({"probe", "", probe});
    // Steps the app once after activating, so the next command meets an entity that has been
    // through a frame.
    _vocabulary.commands.push_back({"show", "", [](Player& player, Words& words) {
                                      NextEntity(words).SetActive(true);
                                      player.app().Step();
                                    }});
    _vocabulary.commands.push_back({"doom", "", [](Player&, Words& words) { NextEntity(words).Destroy(); }});
    // Logs without throwing, so the failure that the tests expect from it has to come from the
    // player noticing the logged error.
    _vocabulary.commands.push_back({"complain", "", [](Player&, Words&) { Log::Error("The milk is off"); }});
  }

  /// The failure, or "".
  std::string Play(const std::string& text) {
    // A new app for each call keeps one script's changes from the next. The output and the touches
    // belong to the fixture and do gather over the calls of one test.
    HeadlessApp app;
    app.platform().SetContentFolder(folder.path());
    std::istringstream script(text);
    try {
      // Only a ScriptError becomes text. Another exception leaves Play and fails the test.
      Player(app, _vocabulary, output).Play(script, "x.play");
      return "";
    } catch (const ScriptError& error) {
      return error.what();
    }
  }

  TemporaryFolder folder;
  std::ostringstream output;
  std::vector<std::string> touches;

 private:
  Vocabulary _vocabulary = Vocabulary::Full();
};

TEST_F(PlayerTest, TargetsBecomeTouchesAtTheirPlaces) {
  // Kitchen/Cup stands at -5,0 with its collider one unit up, so the tap lands at 640 - 5 * 72 =
  // 280 and 360 - 72 = 288. Cup[2] is the one in the garden, at 640 + 5 * 72 = 1000. The offset
  // -1,2 is in world units with y up, which gives 1000 - 72 = 928 and 360 - 144 = 216.
  EXPECT_EQ(Play(R"(probe
                    tap Kitchen/Cup  # Its collider lies above its origin.
                    down 3 10,20
                    drag Cup[2] to Garden/Cup@-1,2
                    move 3 50%,100% in 0.1
                    up 3
                    look "Far away"
                    tap "Far away")"),
            "");
  // Finger 3 stays down during the drag, so the drag's two notes come between its own. After the
  // look, the far thing is in the middle of the screen.
  EXPECT_THAT(touches, ElementsAre("down 280,288", "up 280,288", "down 10,20", "down 1000,360", "up 928,216",
                                   "up 640,720", "down 640,360", "up 640,360"));
}

TEST_F(PlayerTest, KnowsWhereAButtonIsWhatItSaysAndWhetherItIsCovered) {
  // The canvas is 640 wide on a screen of 1280, so the button of 100 by 40 covers 200 by 80 pixels
  // and its middle is at 100,40. The Fader comes later in the canvas than the button, and once
  // active it lies over it.
  EXPECT_EQ(Play(R"(probe
                    expect not tappable Go
                    show Menu
                    expect tappable Go
                    expect text Menu "Go on"
                    tap Go
                    show Fader
                    expect not tappable Go
                    list)"),
            "");
  EXPECT_THAT(touches, ElementsAre("down 100,40", "up 100,40"));
  EXPECT_THAT(output.str(), HasSubstr("covered button, text \"Go on\""));
}

TEST_F(PlayerTest, AFailureNamesItsLineAndItsReason) {
  // Cup[1] and Cup[2] are measured between their colliders, at -5,1 and 5,0: the root of 100 + 1
  // is 10.05, just over the 10 allowed.
  const std::pair<std::string, std::string> cases[] = {
      {"jump", "`jump` is not a command"},
      {"wait soon", "`soon` is not a time"},
      {"wait -1", "`-1` is not a time"},
      {"back now", "`now` is one word too many"},
      {"tap \"Cup", "quote is not closed"},
      {"tap Saucer", "Nothing is called `Saucer`"},
      {"tap Cup", "could be Shelf/Cup or Garden/Cup"},
      {"tap Cup[3]", "Nothing is called"},
      {"tap Hidden", "not active"},
      {"tap \"Far away\"", "out of view"},
      {"up 1", "Finger 1 is not down"},
      {"resize 0x10", "is no size"},
      {"expect visible Hidden", "Not so: 1 of that name, 0 in view"},
      {"expect not exists Hidden", "Not so"},
      {"expect near Cup[1] Cup[2] 10", "10.05 apart"},
      {"expect not visible Saucer", "Nothing is called `Saucer`"},
      {"until not visible Saucer", "after 30 seconds: Nothing is called `Saucer`"},
      {"until quit", "Still not so after 30 seconds"},
      {"expect error milk", "no such error"},
      {"complain", "An error was logged: The milk is off"},
      {"complain\nwait 1\nexpect error milk", "An error was logged"},
  };
  for (const auto& [script, reason] : cases) {
    EXPECT_THAT(Play("# A comment\n" + script), AllOf(HasSubstr("x.play:2: "), HasSubstr(reason)));
  }
  // An expectation may still claim the error, even after a blank line and another expectation. In
  // the last case above, a wait comes first and the claim is too late.
  EXPECT_EQ(Play("complain\n\nexpect exists Cup\nexpect error milk\nwait 1"), "");
}

TEST_F(PlayerTest, AnAngleOrAScaleMayBeNegativeAndAnythingElseMayNot) {
  // 270 and -90 are the same angle, so both must pass.
  EXPECT_EQ(Play("expect scale Flipped -1\nexpect not scale Flipped 1\nexpect angle Flipped -90\n"
                 "expect angle Flipped 270\nexpect scale Cup[1] 1"),
            "");
  EXPECT_THAT(Play("expect scale Flipped 1"), HasSubstr("scaled by -1.000"));
  EXPECT_THAT(Play("expect near Cup[1] Cup[2] -10"), HasSubstr("`-10` is not a distance"));
}

// The menu's canvas is drawn at twice its size, and then at its own.
TEST_F(PlayerTest, UiOverTheScreenIsMeasuredAsItIsLaidOutWhateverTheScreensSize) {
  // Go and Mark have the same size and anchor and lie 30 canvas units apart, which is 60 pixels at
  // first and 30 after the resize. The 29.9 shows that the distance is not simply measured as
  // something smaller.
  EXPECT_EQ(Play(R"(show Menu
                    expect near Go Mark 30
                    expect not near Go Mark 29.9
                    resize 640x360
                    wait 0.1
                    expect near Go Mark 30
                    expect not near Go Mark 29.9)"),
            "");
}

TEST_F(PlayerTest, WaitingForSomethingToLeaveTheViewEndsWhenItIsDestroyed) {
  // The scene did have this name, unlike Saucer above, for which the same wait fails after 30
  // seconds.
  EXPECT_EQ(Play("doom Garden\nuntil not visible Garden/Cup\nexpect not exists Garden"), "");
}

TEST_F(PlayerTest, ListsWhatIsInViewByNamesThatAScriptCanUse) {
  EXPECT_EQ(Play("list"), "");
  // Far away is at 640 + 40 * 72 = 3520, well beyond the right edge at 1280.
  EXPECT_THAT(output.str(), AllOf(HasSubstr("Garden/Cup"), HasSubstr("1000,360"), Not(HasSubstr("Far away"))));
}

TEST_F(PlayerTest, DrawsTheScreenAlsoAfterARestart) {
  // Both screenshots go to the same file, so the picture checked below is the second one. The
  // first only has to succeed.
  EXPECT_EQ(
      Play(fmt::format("screenshot {0}\nrestart\nresize 40x30\nscreenshot {0}", (folder.path() / "s.png").string())),
      "");
  // Nothing in the active scene draws, so the whole picture is the camera's red background.
  EXPECT_EQ(MakeSdlImageCodec()->Decode(FolderFileSystem(folder.path()).Read("s.png")),
            Pixmap(40, 30, {255, 0, 0, 255}));
}

TEST_F(PlayerTest, MissingContentIsOneClearFailure) {
  // The constructor has already written the archive. The script is empty, so the failure comes
  // from starting the app and not from a command.
  std::filesystem::remove(folder.path() / "resources.pak");
  EXPECT_THAT(Play(""), HasSubstr("resources.pak"));
}

TEST(ParseDateTest, ReadsADayWithOrWithoutItsTimeAndNothingElse) {
  using namespace std::chrono;
  // Midnight in local time. A date without a time is read as noon of that day.
  const local_days newYear(year(2026) / 1 / 1);
  EXPECT_EQ(ParseDate("2026-01-01"), newYear + hours(12));
  EXPECT_EQ(ParseDate("2026-01-01T09:00"), newYear + hours(9));
  EXPECT_EQ(ParseDate("2026-01-01T09:59:57"), newYear + hours(9) + minutes(59) + seconds(57));
  // In turn: a day that does not exist, a letter among the digits, a second past 59, a colon with
  // nothing after it, and a word.
  for (const char* wrong : {"2026-02-30", "2026-01-01T09:5x", "2026-01-01T09:00:60", "2026-01-01T09:00:", "tomorrow"}) {
    EXPECT_THROW(ParseDate(wrong), ArgumentError) << wrong;
  }
}

}  // namespace
}  // namespace Vozira::Play
