// The real house on a disk that fails at a write of the save, of the settings or of the drawing board's picture: it
// fills up, turns read-only, fails once, or fails for good.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>
#include <string_view>

#include "core/text.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using testing::IsEmpty;

/// Whose writes the disk fails at.
struct Kind {
  const char* name;
  const char* pathPrefix;
};

constexpr std::array kKinds{Kind{"Save", "Save_"}, Kind{"Settings", "Settings.json"},
                            Kind{"Picture", "DrawingBoard.png"}};
constexpr std::array kFaults{FileFault::Full, FileFault::ReadOnly, FileFault::Failure, FileFault::KillDuring};

constexpr const char* kMainSave = "Save_Global.dat";

/// Where the game started: a first start, which also writes the versions of the house, or a house played before.
enum class Start { NewInstallation, PlayedHouse };

using Case = std::tuple<Start, std::size_t, FileFault>;

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  const auto [start, kind, fault] = info.param;
  return fmt::format("{}{}{}", start == Start::NewInstallation ? "First" : "Played", kKinds.at(kind).name,
                     FormatText("{}", fault));
}

class FailingDiskTest : public testing::TestWithParam<Case> {
 protected:
  /// The main save as the disk holds it, whatever faults are planned.
  static std::string MainSaveOnDisk(HeadlessApp& app) {
    IFileSystem& disk = app.platform().files().inner();
    return disk.Exists(kMainSave) ? disk.Read(kMainSave) : "";
  }

  /// Lets the thing go at the place, and tells whether it came to rest on the surface that the place names: where it
  /// lands is the landing's matter, and only what rests there tells of the saves.
  static bool Move(Play::Player& player, const char* thing, std::string_view place) {
    player.Do(fmt::format("look {}", thing));
    player.Do(fmt::format("drag {} to {}", thing, place));
    player.Do("wait 1");
    return player.Holds(fmt::format("on {} {}", thing, place.substr(0, place.find('@'))));
  }
};

/// The ball goes onto the tea table and then the duck onto the sideboard (the laden tea table has no room left that
/// leaves its plates in sight), with a trip to the menu between, and the game is closed. The
/// child never sees her house go back to an older one, each failure is told once, no save is set aside for the disk's
/// faults, and a later start on a sound disk shows the newest house that reached it.
TEST_P(FailingDiskTest, TheChildKeepsHerHouseAndTheDiskTheNewestThatReachedIt) {
  const auto [start, kind, fault] = GetParam();
  std::map<std::string, std::string> folder;
  if (start == Start::PlayedHouse) {
    WholeHouse::StartedApp house;
    HeadlessApp& app = house.app;
    Play::Player& player = house.player;
    for (const char* line :
         {"enter 1", "look DrawingBoard", "wait 1", "tap HomeButton", "until tappable Storey1Left"}) {
      player.Do(line);
    }
    app.Quit();
    for (const std::string& path : app.platform().files().List("")) folder[path] = app.platform().files().Read(path);
  }

  for (int write = 0;; ++write) {
    SCOPED_TRACE(fmt::format("at write {} of {}", write, kKinds.at(kind).pathPrefix));
    WholeHouse::PlayedApp house;
    HeadlessApp& app = house.app;
    FaultyFileSystem& files = app.platform().files();
    for (const auto& [path, bytes] : folder) files.Write(path, bytes);
    Play::Player& player = house.player;
    WholeHouse::ErrorLog errors;
    player.StartApp();
    files.PlanWrite(fault, kKinds.at(kind).pathPrefix, write);
    player.Do("enter 1");
    ASSERT_FALSE(player.Holds("on ball TeaTable"));
    ASSERT_FALSE(player.Holds("on duck Sideboard"));
    ASSERT_TRUE(Move(player, "ball", "TeaTable@1,0.5"));
    const std::string beforeLeaving = MainSaveOnDisk(app);
    player.Do("tap HomeButton");
    player.Do("until tappable Storey1Left");
    const bool isLeftSaved = MainSaveOnDisk(app) != beforeLeaving;
    player.Do("enter 1");
    EXPECT_TRUE(player.Holds("on ball TeaTable")) << "the house that she left";
    ASSERT_TRUE(Move(player, "duck", "Sideboard@1.4,1"));
    const std::string beforeClosing = MainSaveOnDisk(app);
    app.Quit();
    const bool isClosedSaved = MainSaveOnDisk(app) != beforeClosing;
    const bool hasStruck = files.Heal();

    std::vector<std::string> told = errors.Take();
    std::ranges::sort(told);
    EXPECT_EQ(std::ranges::adjacent_find(told), told.end()) << "told more than once: " << JoinText(told, "\n");
    if (!hasStruck) EXPECT_THAT(told, IsEmpty());
    EXPECT_THAT(files.List("Save_Global.dat.rejected"), IsEmpty()) << "the save was not at fault";

    player.StartApp();
    player.Do("enter 1");
    EXPECT_EQ(player.Holds("on ball TeaTable"), isLeftSaved || isClosedSaved);
    EXPECT_EQ(player.Holds("on duck Sideboard"), isClosedSaved);
    app.Quit();
    EXPECT_THAT(errors.Take(), IsEmpty()) << "on a sound disk";
    if (!hasStruck || HasFailure()) break;
  }
}

/// A close from the game's window whose save fails is refused once, with the folder and the reason in a message window,
/// so that room can be made; the next close saves, or ends the game without. A signal does not wait.
TEST_F(FailingDiskTest, AFailedSaveAtACloseIsToldAndTheGameStaysOpenForOneMoreClose) {
  const struct {
    const char* name;
    bool fromWindow;
    bool isRoomMade;
    bool atTheMenu;  ///< Where no house saves itself, but the one that could not be saved is tried again.
  } cases[] = {{"room made", true, true, false},
               {"room made at the menu", true, true, true},
               {"still full", true, false, false},
               {"signal", false, false, false}};
  for (const auto& [name, fromWindow, isRoomMade, atTheMenu] : cases) {
    SCOPED_TRACE(name);
    WholeHouse::PlayedApp house;
    HeadlessApp& app = house.app;
    HeadlessPlatform& platform = app.platform();
    Play::Player& player = house.player;
    const WholeHouse::ErrorLog errors;
    player.StartApp();
    player.Do("enter 1");
    ASSERT_TRUE(Move(player, "ball", "TeaTable@1,0.5"));
    platform.files().PlanWrite(FileFault::Full, "Save_");
    if (atTheMenu) {
      player.Do("tap HomeButton");
      player.Do("until tappable Storey1Left");
    }
    platform.Post(QuitEvent{.mayStayOpen = fromWindow});
    app.Step();
    EXPECT_EQ(app.isRunning(), fromWindow);
    ASSERT_EQ(platform.told().size(), fromWindow ? 1 : 0);
    ASSERT_TRUE(platform.unsaved());
    EXPECT_THAT(*platform.unsaved(), testing::StartsWith("The game cannot save the house in the data folder. Cannot "
                                                         "write `Save_Global.dat.new`: "));
    if (fromWindow) {
      EXPECT_THAT(platform.told().front(), testing::StartsWith(*platform.unsaved()));
      if (isRoomMade) platform.files().Heal();
      platform.RequestQuit();
      app.Step();
      EXPECT_FALSE(app.isRunning()) << "a second close does not wait";
      EXPECT_EQ(platform.told().size(), 1);
    }
    EXPECT_EQ(platform.unsaved().has_value(), !isRoomMade);
    app.Kill();
    platform.files().Heal();
    player.StartApp();
    player.Do("enter 1");
    EXPECT_EQ(player.Holds("on ball TeaTable"), isRoomMade);
    app.Quit();
  }
}

INSTANTIATE_TEST_SUITE_P(, FailingDiskTest,
                         testing::Combine(testing::Values(Start::NewInstallation, Start::PlayedHouse),
                                          testing::Range<std::size_t>(0, kKinds.size()), testing::ValuesIn(kFaults)),
                         CaseName);

}  // namespace
}  // namespace Vozira
