// Damaged copies of the files the game keeps, made from real ones: each must end in a house a child can play, with
// what could not be used kept aside. The full count, by hand:
//   ZIBO_DAMAGED_FILES=10000 build/check/tests/app_tests --gtest_filter='DamagedFiles*'
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <climits>
#include <random>
#include <sstream>

#include "core/string_exts.h"
#include "engine/content/content.h"
#include "engine/content/content_source.h"
#include "engine/render/image_codec.h"
#include "engine/system/json.h"
#include "engine/system/settings_store.h"
#include "game/objects/capabilities/surface.h"
#include "services/contracts/operator_settings.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using testing::IsEmpty;
using testing::Not;

constexpr const char* kMainSave = "Save_Global.dat";
constexpr const char* kTraySave = "Save_CharacterSelection.dat";
constexpr const char* kPicture = "DrawingBoard.png";
/// What the more-apps panel keeps of a download from the promotion server: the reply in the settings under its key,
/// the version that it is of, and the pictures in the folder of that version.
constexpr const char* kKeptReply = "MoreAppsInfo";
constexpr const char* kKeptVersionKey = "MoreAppsVersion";
constexpr const char* kKeptVersion = "7";
constexpr std::array kKeptPictures{"MoreApps/7/Main.png", "MoreApps/7/MainIcon.png", "MoreApps/7/Kites.png"};
/// A server that the game cannot reach, so that it draws the panel from what it kept.
constexpr const char* kUnreachableServer = R"({"moreAppsVersionUrl": "https://promo.invalid/version",
  "moreAppsLink": "https://promo.invalid/apps", "moreAppsIconLink": "https://promo.invalid/icon"})";

/// The files of a data folder.
using Folder = std::map<std::string, std::string>;

Folder Copy(IFileSystem& files) {
  Folder folder;
  for (const std::string& path : files.List("")) folder[path] = files.Read(path);
  return folder;
}

/// A reply of one further app, with its texts as the server sends them: Base64 of UTF-16 JSON.
std::string PromotionReply() {
  const std::string table = WriteJson({{"Languages", {{{"Key", "Promo_Kites"}, {"English", "Kites"}}}}});
  std::string utf16;
  for (const char letter : table) utf16 += std::string{letter, '\0'};
  return WriteJson({{"MainBannerAppName", "Kites"},
                    {"MainBannerAppDescriptionKey", "Promo_Kites"},
                    {"MainBannerClickUrl", "https://store.test/kites"},
                    {"AppList", {{{"Name", "Kites"}, {"DescriptionKey", "Promo_Kites"}}}},
                    {"Languages", EncodeBase64(utf16)}});
}

/// The folder as it is after the panel's download came: the drawing stands in for the pictures.
void KeepADownload(Folder& folder) {
  Json settings = ParseJson(folder.at(SettingsStore::kFileName));
  settings[kKeptVersionKey] = kKeptVersion;
  settings[kKeptReply] = PromotionReply();
  folder[SettingsStore::kFileName] = WriteJson(settings);
  for (const char* picture : kKeptPictures) folder[picture] = folder.at(kPicture);
}

/// Starts the app with the promotion server named, which only the operator's settings do.
void StartWithAServer(HeadlessApp& app) {
  app.Start();
  Json operatorSettings =
      ParseJson(Use<Content>().Read(std::string(kOperatorSettingsFile)).GetOrElse("{}"), JsonComments::Allow);
  operatorSettings.update(ParseJson(kUnreachableServer));
  auto server = std::make_shared<MemorySource>();
  server->Add(std::string(kOperatorSettingsFile), WriteJson(operatorSettings));
  Use<Content>().Mount(server);
  app.Step();
}

/// A real data folder: the house played a little, the drawing board drawn on, and the game left.
Folder PlayedFolder() {
  WholeHouse::StartedApp house;
  HeadlessApp& app = house.app;
  Play::Player& player = house.player;
  for (const char* line : {"enter 1", "look cup", "drag cup to cup@1,0", "look DrawingBoard", "wait 1"}) {
    player.Do(line);
  }
  app.Quit();
  Folder folder = Copy(app.platform().files());
  KeepADownload(folder);
  return folder;
}

/// Makes damaged variants of a file, by its kind, from one seed each.
class Damager {
 public:
  explicit Damager(std::uint64_t seed) : _random(seed) {}

  std::string Damage(const std::string& text) {
    switch (Between(0, 9)) {
      case 0: return text.substr(0, Between(0, static_cast<int>(text.size()) - 1));
      case 1: return Between(0, 1) ? "" : "\x89PNG not at all";
      default: break;
    }
    Json document;
    try {
      document = ParseJson(text);
    } catch (const JsonError&) {
      return Flip(text);
    }
    const int damages = Between(1, 4);
    for (int each = 0; each < damages; ++each) DamageTree(document);
    return WriteJson(document);
  }

  /// A document that stays valid, with its values of their kinds, but with numbers set to extremes: below zero, zero,
  /// huge and tiny. With `intoTexts`, the documents that its texts hold, such as the records inside a record, count
  /// too.
  std::string DamageNumbers(const std::string& text, bool intoTexts) {
    Json document;
    try {
      document = ParseJson(text);
    } catch (const JsonError&) {
      return text;
    }
    std::vector<Json::json_pointer> texts;
    if (intoTexts) OpenTexts(document, Json::json_pointer(), texts);
    std::vector<Json::json_pointer> numbers;
    CollectNumbers(document, Json::json_pointer(), numbers);
    const int damages = numbers.empty() ? 0 : Between(1, 4);
    for (int each = 0; each < damages; ++each) {
      Json& number = document[numbers[Between(0, static_cast<int>(numbers.size()) - 1)]];
      // The game writes a whole float as a whole number, so only a float is sure to be one.
      static constexpr std::array<std::int64_t, 6> kWholes{-1, INT_MIN, 0, INT_MAX, -1000000, 1000000};
      static constexpr std::array<double, 8> kFloats{-1e30, -0.5, 0.0, 1e-30, -1e-30, 1e30, 3.4e38, 1e9};
      number = number.is_number_float() ? Json(kFloats[Between(0, kFloats.size() - 1)])
                                        : Json(kWholes[Between(0, kWholes.size() - 1)]);
    }
    // The innermost first, so that each outer text takes in the damage within.
    for (auto text = texts.rbegin(); text != texts.rend(); ++text) document[*text] = WriteJson(document[*text]);
    return WriteJson(document);
  }

  /// A picture that is cut short, has a byte changed, or claims a size it is not.
  std::string DamagePicture(std::string bytes) {
    switch (Between(0, 2)) {
      case 0: return bytes.substr(0, Between(0, static_cast<int>(bytes.size()) - 1));
      case 1: return Flip(bytes);
      default: {
        // The width and height of the header, which comes first.
        constexpr std::size_t kSizeAt = 16;
        for (std::size_t at = kSizeAt; at < kSizeAt + 8 && at < bytes.size(); ++at) bytes[at] = '\x7f';
        return bytes;
      }
    }
  }

  int Between(int low, int high) { return std::uniform_int_distribution(low, std::max(low, high))(_random); }

 private:
  std::string Flip(std::string text) {
    if (!text.empty()) text[Between(0, static_cast<int>(text.size()) - 1)] ^= static_cast<char>(Between(1, 255));
    return text;
  }

  void DamageTree(Json& document) {
    std::vector<Json::json_pointer> places;
    std::map<std::string, std::vector<Json::json_pointer>> strings;
    Collect(document, Json::json_pointer(), places, strings);
    if (places.empty()) return;
    Json& place = document[places[Between(0, static_cast<int>(places.size()) - 1)]];
    switch (Between(0, 5)) {
      case 0: {  // a wrong type
        const std::array<Json, 8> others{"x", 7, -1, Json::array(), Json::object(), nullptr, true, 0.5};
        place = others[Between(0, others.size() - 1)];
        break;
      }
      case 1: {  // a huge number
        const std::array<Json, 6> huge{1e308, -1e308, 4294967296.0, INT64_MAX, INT64_MIN, 3.5e38};
        place = huge[Between(0, huge.size() - 1)];
        break;
      }
      case 2: {  // an unknown tag or address
        const std::array<Json, 6> unknown{9999, -3, "nothing", "things/nowhere.json", "things/cup.json%", "../"};
        place = unknown[Between(0, unknown.size() - 1)];
        break;
      }
      case 3:  // an unknown key beside the known ones
        if (place.is_object()) place["zz"] = Json::array({1, 2});
        break;
      default:  // an id where another was, so that two objects share one, or one holds itself
        CopyAnId(document, strings);
    }
  }

  /// Every value below `value`, and where each text that comes more than once stands: the ids.
  static void Collect(const Json& value, const Json::json_pointer& at, std::vector<Json::json_pointer>& places,
                      std::map<std::string, std::vector<Json::json_pointer>>& strings) {
    places.push_back(at);
    if (value.is_string()) strings[value.get<std::string>()].push_back(at);
    if (value.is_object()) {
      for (const auto& [key, item] : value.items()) Collect(item, at / key, places, strings);
    } else if (value.is_array()) {
      for (std::size_t index = 0; index < value.size(); ++index) Collect(value[index], at / index, places, strings);
    }
  }

  void CopyAnId(Json& document, const std::map<std::string, std::vector<Json::json_pointer>>& strings) {
    std::vector<const std::vector<Json::json_pointer>*> ids;
    for (const auto& [text, places] : strings) {
      if (places.size() > 1 && text.size() > 3) ids.push_back(&places);
    }
    if (ids.size() < 2) return;
    const auto& from = *ids[Between(0, static_cast<int>(ids.size()) - 1)];
    const auto& to = *ids[Between(0, static_cast<int>(ids.size()) - 1)];
    document[to[Between(0, static_cast<int>(to.size()) - 1)]] = document[from.front()];
  }

  /// Turns each text that holds an object or a list into what it holds, and says where.
  static void OpenTexts(Json& value, const Json::json_pointer& at, std::vector<Json::json_pointer>& texts) {
    if (value.is_string()) {
      const std::string& text = value.get_ref<const std::string&>();
      if (text.empty() || (text.front() != '{' && text.front() != '[')) return;
      try {
        value = ParseJson(text);
      } catch (const JsonError&) {
        return;
      }
      texts.push_back(at);
    }
    if (value.is_object()) {
      for (auto& [key, item] : value.items()) OpenTexts(item, at / key, texts);
    } else if (value.is_array()) {
      for (std::size_t index = 0; index < value.size(); ++index) OpenTexts(value[index], at / index, texts);
    }
  }

  static void CollectNumbers(const Json& value, const Json::json_pointer& at,
                             std::vector<Json::json_pointer>& numbers) {
    if (value.is_number()) numbers.push_back(at);
    if (value.is_object()) {
      for (const auto& [key, item] : value.items()) CollectNumbers(item, at / key, numbers);
    } else if (value.is_array()) {
      for (std::size_t index = 0; index < value.size(); ++index) CollectNumbers(value[index], at / index, numbers);
    }
  }

  std::mt19937_64 _random;
};

/// Which of the kept files a variant damages, and how: in their bytes and structure, or only in the numbers they hold.
enum class Target { Saves, Settings, Picture, Download, SaveNumbers, SettingNumbers };

const char* NameOf(Target target) {
  constexpr std::array kNames{"Saves", "Settings", "Picture", "Download", "SaveNumbers", "SettingNumbers"};
  return kNames[static_cast<std::size_t>(target)];
}

class DamagedFilesTest : public testing::TestWithParam<Target> {
 protected:
  static void SetUpTestSuite() { _played = new Folder(PlayedFolder()); }
  static void TearDownTestSuite() { delete std::exchange(_played, nullptr); }

  /// The damaged files that it wrote.
  Folder Damage(Damager& damager, IFileSystem& files) const {
    Folder damaged;
    const auto damage = [&](const char* path, std::string bytes) {
      files.Write(path, bytes);
      damaged[path] = std::move(bytes);
    };
    switch (GetParam()) {
      case Target::Saves: {
        const int which = damager.Between(0, 2);
        if (which != 1) damage(kMainSave, damager.Damage(_played->at(kMainSave)));
        if (which != 0) damage(kTraySave, damager.Damage(_played->at(kTraySave)));
        break;
      }
      case Target::Settings:
        damage(SettingsStore::kFileName, damager.Damage(_played->at(SettingsStore::kFileName)));
        break;
      case Target::SaveNumbers: {
        const int which = damager.Between(0, 2);
        if (which != 1) damage(kMainSave, damager.DamageNumbers(_played->at(kMainSave), true));
        if (which != 0) damage(kTraySave, damager.DamageNumbers(_played->at(kTraySave), true));
        break;
      }
      case Target::SettingNumbers: {
        // Its texts are downloads and dates, which have damage of their own.
        damage(SettingsStore::kFileName, damager.DamageNumbers(_played->at(SettingsStore::kFileName), false));
        break;
      }
      case Target::Picture: damage(kPicture, damager.DamagePicture(_played->at(kPicture))); break;
      case Target::Download: {
        const int which = damager.Between(0, static_cast<int>(kKeptPictures.size()));
        if (which < static_cast<int>(kKeptPictures.size())) {
          damage(kKeptPictures[which], damager.DamagePicture(_played->at(kKeptPictures[which])));
          break;
        }
        Json settings = ParseJson(_played->at(SettingsStore::kFileName));
        settings[kKeptReply] = damager.Damage(settings[kKeptReply].get<std::string>());
        files.Write(SettingsStore::kFileName, WriteJson(settings));
        // As the store holds it: a byte that is no UTF-8 is written as the replacement character.
        damaged[kKeptReply] = ParseJson(files.Read(SettingsStore::kFileName))[kKeptReply].get<std::string>();
        break;
      }
    }
    return damaged;
  }

  static Folder* _played;
};

Folder* DamagedFilesTest::_played = nullptr;

/// A store that the game takes as it is, and then writes again: a number may have changed, but each value is one.
bool IsReadableStore(const std::string& bytes) {
  try {
    const Json store = ParseJson(bytes);
    return store.is_object() && std::ranges::all_of(store.items(), [](const auto& item) {
             return item.value().is_number() || item.value().is_string();
           });
  } catch (const JsonError&) {
    return false;
  }
}

/// A picture whose damage its format lets pass, such as a changed byte in a part that a reader may skip.
bool IsReadablePicture(const std::string& bytes) {
  try {
    return !DecodeImage(bytes).empty();
  } catch (const std::exception&) {
    return false;
  }
}

/// A copy aside of each damaged file, unless the game could use it as it was.
bool IsKeptAside(IFileSystem& files, const std::string& path, const std::string& bytes) {
  for (const std::string& copy : files.List(path + ".")) {
    if (copy != path + ".new" && files.Read(copy) == bytes) return true;
  }
  return files.Exists(path) && files.Read(path) == bytes;
}

/// Settings that cannot be read show the notice again, as to a new grown-up, and a store that lost its counters offers
/// the promo popup again over the title. Closes each by its own close button, and waits to see that none comes after.
void PassTheNotices(Play::Player& player) {
  player.Do("until exists PlayButton");
  player.Do("wait 1");
  if (player.Holds("exists IntroPrivacyPopup")) {
    for (const char* line : {"until tappable IntroPrivacyPopup/Panel/Read", "tap IntroPrivacyPopup/Panel/Read",
                             "until tappable privacy_page/Sheet/Close", "wait 1", "tap privacy_page/Sheet/Close",
                             "until not exists privacy_page"}) {
      player.Do(line);
    }
  }
  constexpr int kMostFrames = 1200;
  constexpr int kQuietFrames = 180;
  for (int frame = 0, quiet = 0; frame < kMostFrames && quiet < kQuietFrames; ++frame) {
    const bool isCovered = WholeHouse::IsAPopupShown();
    quiet = isCovered || !player.Holds("tappable PlayButton") ? 0 : quiet + 1;
    if (Entity* close = isCovered ? WholeHouse::CloseOfCurrentPopup(player) : nullptr) {
      player.Do("tap " + Play::TargetName(*close));
    }
    player.app().Step();
  }
}

/// What a child moves to show that the house plays: the cup of the played house, or, where the damage was to the cup's
/// own record and took it, the first of the living room's other toys that is left.
std::string ThingToMove() {
  constexpr std::array kThings{"cup", "duck", "bunny", "cushion"};
  const auto* left =
      std::ranges::find_if(kThings, [](const char* thing) { return !Play::FindEntities(thing).empty(); });
  return left == kThings.end() ? kThings.front() : *left;
}

TEST_P(DamagedFilesTest, EachEndsInAPlayableHouseWithTheDamagedFileKept) {
  ASSERT_TRUE(_played->contains(kPicture));
  const long first = WholeHouse::FromEnvironment("ZIBO_DAMAGED_FIRST", 1);
  const long variants = WholeHouse::FromEnvironment("ZIBO_DAMAGED_FILES", 2);
  constexpr long kVariantsBetweenReports = 25;
  const WholeHouse::Progress progress;
  for (long seed = first; seed < first + variants && !HasFailure(); ++seed) {
    if ((seed - first) % kVariantsBetweenReports == 0 && seed > first) {
      progress.Report(fmt::format("{}: {} variants from seed {}", NameOf(GetParam()), seed - first, first));
    }
    WholeHouse::PlayedApp house;
    HeadlessApp& app = house.app;
    for (const auto& [path, bytes] : *_played) app.platform().files().Write(path, bytes);
    Damager damager(static_cast<std::uint64_t>(seed));
    const Folder damaged = Damage(damager, app.platform().files());
    Play::Player& player = house.player;
    WholeHouse::ErrorLog errors;
    try {
      if (GetParam() == Target::Download) {
        StartWithAServer(app);
      } else {
        player.StartApp();
      }
      PassTheNotices(player);
      player.Do("enter 1");
      ASSERT_THAT(WholeHouse::AllObjects(), Not(IsEmpty())) << "seed " << seed;
      const std::string thing = ThingToMove();
      player.Do("look " + thing);
      player.Do(fmt::format("drag {} to {}@1,0", thing, thing));
      for (const auto& [path, bytes] : damaged) {
        if (GetParam() == Target::Saves || GetParam() == Target::SaveNumbers) break;
        if ((GetParam() == Target::Settings || GetParam() == Target::SettingNumbers) && IsReadableStore(bytes))
          continue;
        if (GetParam() == Target::Picture && IsReadablePicture(bytes)) continue;
        if (path == kKeptReply) {
          // A reply that does not read is left where it is, for the next download to replace.
          EXPECT_EQ(SettingsStore::Current().GetString(kKeptReply), bytes) << "seed " << seed;
          continue;
        }
        EXPECT_TRUE(IsKeptAside(app.platform().files(), path, bytes)) << path << ", seed " << seed;
      }
      if (GetParam() == Target::Picture || GetParam() == Target::Download) {
        // The settings hold the versions of the house, without which no save is used; these hold nothing of it.
        EXPECT_THAT(app.platform().files().List(std::string(kMainSave) + ".rejected"), IsEmpty())
            << "the save was not at fault, seed " << seed;
      }
      const std::vector<std::string> refusals = errors.Take();
      // What the game saves now, it reads back without a word.
      player.Do("restart");
      errors.Take();
      // The saves stay in place until the game saves over them, so only then does it show whether what the load
      // refused, which it says, was kept.
      for (const auto& [path, bytes] : damaged) {
        if ((GetParam() != Target::Saves && GetParam() != Target::SaveNumbers) || refusals.empty()) break;
        EXPECT_TRUE(IsKeptAside(app.platform().files(), path, bytes))
            << path << ", seed " << seed << ", refused: " << refusals.front();
      }
      PassTheNotices(player);
      player.Do("enter 1");
      app.Quit();
      EXPECT_THAT(errors.Take(), IsEmpty()) << "seed " << seed;
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what() << "\nseed " << seed;
    }
  }
}

/// A thing saved loose, or on a storey's ground, where no finger reaches: the load names the number of the record that
/// put it there, and the thing lies on the ground of its storey, where it is saved again and loads back without a word.
TEST(DamagedPlacesTest, AThingSavedOutOfReachLiesOnTheGroundOfItsStorey) {
  struct Case {
    const char* name;
    const char*
        thing;  ///< The cup lies on the ground of the storey at y = 12; the basketball, on the lowest, is loose.
    Vector2 savedAt;
    int storey;
  };
  constexpr std::array kCases{Case{"far left", "things/living_room/cup", {-90, 1}, 1},
                              Case{"below the house", "things/living_room/cup", {-10, -60}, 0},
                              Case{"above the house", "things/living_room/cup", {-10, 99}, 3},
                              Case{"loose, far right", "things/garden/basketball", {99, 0.7f}, 0}};
  const Folder played = PlayedFolder();
  for (const Case& each : kCases) {
    SCOPED_TRACE(each.name);
    WholeHouse::PlayedApp house;
    HeadlessApp& app = house.app;
    for (const auto& [path, bytes] : played) app.platform().files().Write(path, bytes);
    Json saved = ParseJson(played.at(kMainSave));
    std::string id;
    for (Json& record : saved["saveDatas"]) {
      const std::string at = record.contains("pos") ? record["loc"].value("id", "") : "";
      if (!at.starts_with(each.thing)) continue;
      record["pos"]["x"] = each.savedAt.x;
      record["pos"]["y"] = each.savedAt.y;
      id = at;
    }
    ASSERT_FALSE(id.empty());
    app.platform().files().Write(kMainSave, WriteJson(saved));
    const auto find = [&id] {
      const std::vector<ObjectInit*> all = WholeHouse::AllObjects();
      const auto found =
          std::ranges::find(all, id, [](const ObjectInit* object) { return object->GetObjectId().text(); });
      return found == all.end() ? nullptr : *found;
    };

    Play::Player& player = house.player;
    WholeHouse::ErrorLog errors;
    player.StartApp();
    player.Do("enter 1");
    EXPECT_THAT(
        errors.Take(),
        testing::ElementsAre(testing::StartsWith(FormatText("{}: in the record of `{}`, \"pos\"", kMainSave, id))));
    const ObjectInit* thing = find();
    ASSERT_TRUE(thing);
    const ISurface* ground = thing->IsSnappedToSurface();
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->GetInit().entity().name(), "Ground");
    const Vector2 kept(thing->position());
    EXPECT_NEAR(kept.y, 12.f * static_cast<float>(each.storey) + 1, 1) << FormatText("{}", kept);
    EXPECT_THAT(kept.x, testing::AllOf(testing::Gt(-54), testing::Lt(46)));
    app.Quit();

    player.StartApp();
    player.Do("enter 1");
    thing = find();
    ASSERT_TRUE(thing);
    EXPECT_LT(Distance(Vector2(thing->position()), kept), 0.01f) << FormatText("{}", thing->position());
    app.Quit();
    EXPECT_THAT(errors.Take(), IsEmpty()) << "what the game saves now, it reads back without a word";
  }
}

std::string TargetName(const testing::TestParamInfo<Target>& info) { return NameOf(info.param); }

INSTANTIATE_TEST_SUITE_P(, DamagedFilesTest,
                         testing::Values(Target::Saves, Target::Settings, Target::Picture, Target::Download,
                                         Target::SaveNumbers, Target::SettingNumbers),
                         TargetName);

}  // namespace
}  // namespace Vozira
