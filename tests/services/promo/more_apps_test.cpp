/*
 * Runs the promotion of further apps end to end against a real HTTP server on the loopback
 * address: the version, the list and the pictures come over the network, are kept in files and
 * settings, and appear as a button and cards. The fixture mounts operator settings that hold the
 * server's addresses, then steps frames until the downloads are in. The server answers on threads
 * of its own, so values that a test changes go through `Set` and `Locked`. A relaunch starts the
 * app again over the same stored files, which shows what was kept and what is asked for anew.
 */
#include "services/promo/more_apps.h"

#include "services/language/language_tables.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/string_exts.h"
#include "engine/render/image_codec.h"
#include "engine/system/json.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/flow_test.h"
#include "platform/desktop/curl_http.h"
#include "platform/graphics/sdl_image_codec.h"
#include "services/language/language_manager.h"
#include "services/parents/kid_lock.h"
#include "services/shell/gui_elements_manager.h"

namespace Vozira {
namespace {

using namespace std::chrono_literals;

/// A cross-promotion server on a free loopback port, whose replies a test can change while it runs.
class PromoServer {
 public:
  // Binding comes first and yields the port, so `_server` must stay declared before `_port`. The
  // constructor returns only once the server runs, so no request can come too early.
  PromoServer() : _port(_server.bind_to_any_port("127.0.0.1")) {
    _server.Get("/version", [this](const httplib::Request&, httplib::Response& reply) {
      reply.set_content(Locked(version), "text/plain");
    });
    _server.Post("/apps", [this](const httplib::Request& request, httplib::Response& reply) {
      ++appPosts;
      lastForm = request.get_param_value("text");
      reply.set_content(WriteJson(Locked(apps)), "application/json");
    });
    _server.Post("/icon", [this](const httplib::Request&, httplib::Response& reply) {
      reply.set_content(WriteJson({{"IconBinary", EncodeBase64(Locked(picture))}}), "application/json");
    });
    _server.Get("/picture.png", [this](const httplib::Request&, httplib::Response& reply) {
      reply.set_content(Locked(picture), "image/png");
    });
    // Claims to be a PNG but carries HTML, so only decoding the body reveals that it is no
    // picture.
    _server.Get("/broken.png", [](const httplib::Request&, httplib::Response& reply) {
      reply.set_content("<html>Not here</html>", "image/png");
    });
    // The provider writes 64 KiB at each call and never reports that it is done, so the reply goes
    // on until the connection is dropped or the server stops.
    _server.Get("/endless.png", [](const httplib::Request&, httplib::Response& reply) {
      reply.set_chunked_content_provider("image/png", [](std::size_t, httplib::DataSink& sink) {
        return sink.write(std::string(64 << 10, 'x').data(), 64 << 10);
      });
    });
    _thread = std::jthread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::yield();
  }
  // Makes `listen_after_bind` return, without which the join in the destructor of `_thread` would
  // wait for ever.
  ~PromoServer() { _server.stop(); }

  std::string Url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", _port, path); }

  /// The operator's settings that point the game here.
  std::string Settings() const {
    return WriteJson({{"moreAppsVersionUrl", Url("/version")},
                      {"moreAppsLink", Url("/apps")},
                      {"moreAppsIconLink", Url("/icon")},
                      {"moreAppsName", "Lantern Town"},
                      {"videoWatchPrefix", "https://video.test/watch?v="},
                      {"webSite", "https://lantern.test"}});
  }

  /// A reply of two further apps, pictures by address and in Base64, with these texts.
  Json TwoMoreApps(const Json& texts = Json::array({{{"Key", "Promo_Boats"}, {"English", "Sailboats"}}})) const {
    const Json table = {{"Languages", texts}};
    const std::string encoded = WriteJson(table);
    std::string utf16;
    // Widens each byte to UTF-16 with the low byte first: `K`, 0x4B, becomes 4B 00. This is right
    // for ASCII only, which the texts used here are.
    for (const char letter : encoded) utf16 += std::string{letter, '\0'};
    // The video id holds a space and an ampersand on purpose: put into an address unescaped, it
    // would break the address or start another parameter.
    return {{"MainBannerAppName", "Boats"},
            {"MainBannerAppDescriptionKey", "Promo_Boats"},
            {"RateUrl", "https://store.test/rate"},
            {"MainBannerImageUrl", Url("/picture.png")},
            {"MainBannerIconBinary", EncodeBase64(Locked(picture))},
            {"MainBannerClickUrl", "https://store.test/boats"},
            {"MainBannerVideoUrl", "a b&c"},
            {"AppList",
             {{{"Name", "Kites"},
               {"DescriptionKey", "Promo_Boats"},
               {"IconUrl", Url("/picture.png")},
               {"ClickUrl", "https://store.test/kites"}},
              {{"Name", "Trains"},
               {"IconBinary", EncodeBase64(Locked(picture))},
               {"ClickUrl", "https://store.test/t"},
               {"VideoUrl", "xyz"}}}},
            {"Languages", EncodeBase64(utf16)}};
  }

  // Copies the value under the lock, so the caller can go on using it while a test replaces the
  // original.
  template <class T>
  T Locked(const T& value) const {
    const std::lock_guard lock(_mutex);
    return value;
  }
  // `T` is deduced from both arguments, so a literal has to be passed as `std::string("8")`. The
  // new value is computed before the lock is taken, which is why `TwoMoreApps`, which locks the
  // mutex itself, can be an argument.
  template <class T>
  void Set(T& member, T value) {
    const std::lock_guard lock(_mutex);
    member = std::move(value);
  }

  std::string version = "7";
  Json apps;
  std::string picture;
  // Atomic because a server thread counts while the test reads without the mutex.
  std::atomic<int> appPosts = 0;
  std::string lastForm;

 private:
  mutable std::mutex _mutex;
  httplib::Server _server;
  int _port;
  // Declared last so that it is destroyed, and thereby joined, before the server and the mutex it
  // uses.
  std::jthread _thread;
};

class MoreAppsTest : public FlowTest {
 protected:
  void SetUp() override {
    // The picture has to be set first, because `TwoMoreApps` encodes it into its reply.
    server.Set(server.picture, MakeSdlImageCodec()->EncodePng(Pixmap(8, 8, {255, 200, 80, 255}), PngChannels::Rgba));
    server.Set(server.apps, server.TwoMoreApps());
    // Hands the app's requests to a real curl client, so that they reach the loopback server.
    app.platform().http().PassTo(_network, [this] { _network.Poll(); });
    Launch();
  }

  /// Starts the app with the operator's settings in place before the services start.
  void Launch() {
    IFileSystem& files = app.platform().files();
    // Written only when there is no settings file yet, so a relaunch keeps what the app stored
    // earlier.
    if (!files.Exists(SettingsStore::kFileName)) {
      SettingsStore settings(files);
      Play::MarkNoticesSeen(settings);
      settings.Save();
    }
    app.Start();
    // Lays the server's settings over the existing operator file: `update` replaces the keys it
    // names and leaves the others. A missing file counts as an empty object.
    Json operatorSettings =
        ParseJson(Use<Content>().Read("resources/Operator.json").GetOrElse("{}"), JsonComments::Allow);
    operatorSettings.update(ParseJson(settings));
    _settings->Add("resources/Operator.json", WriteJson(operatorSettings));
    Use<Content>().Mount(_settings);
    Do({"until tappable PlayButton"});
  }

  void Relaunch() {
    app.Quit();
    // The old source still holds the settings of the last launch. `Launch` fills the new one from
    // `settings`, which a test may have changed in between.
    _settings = std::make_shared<MemorySource>();
    Launch();
  }

  /// Steps frames in real time until the test holds; no frame may take long.
  bool StepUntil(const std::function<bool()>& test, std::chrono::seconds limit = 20s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!test()) {
      // Giving up returns false and fails nothing by itself, so a test that never holds, with a
      // limit of 1s, serves as a plain wait in which frames keep running.
      if (std::chrono::steady_clock::now() > end) return false;
      const auto start = std::chrono::steady_clock::now();
      app.Step();
      // Times the step alone, without the sleep, so a download or a decoding that blocks the frame
      // is caught here.
      EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << "A frame stalled";
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  static bool ButtonShows() { return GuiElementsManager::Instance()->GetVisualState("MoreAppsIcon"); }
  static bool PanelLoaded() { return MoreApps::Instance() && MoreApps::Instance()->areAppsLoaded(); }

  std::vector<std::string> Cards() const {
    std::vector<std::string> names;
    // Children that are switched off are left out, so the names are those of the cards in use, in
    // their order.
    for (const auto& card : Deref(MoreApps::Instance()->entity().Find("Panel/Sheet/View/Content/Banners")).children()) {
      if (card->activeSelf()) names.push_back(card->name());
    }
    return names;
  }

  // Must come before `settings`, whose initial value needs the port the server is bound to.
  PromoServer server;
  std::string settings = server.Settings();

 private:
  CurlHttp _network;
  std::shared_ptr<MemorySource> _settings = std::make_shared<MemorySource>();
};

TEST_F(MoreAppsTest, ANewVersionShowsTheButtonAndThreeCardsAndIsKeptForTheNextLaunch) {
  ASSERT_TRUE(StepUntil([] { return ButtonShows() && PanelLoaded(); }));
  EXPECT_EQ(server.appPosts, 1);
  Do({"wait 1", "screenshot more_apps_button.png"});
  EXPECT_EQ(ParseJson(server.Locked(server.lastForm)), Json({{"AppName", "Lantern Town"}, {"OS", "Android"}}));
  // Pictures are kept in a folder named after the server's version, here 7, and each card's file
  // bears the name of its app.
  for (const char* file : {"MoreApps/7/Main.png", "MoreApps/7/MainIcon.png", "MoreApps/7/Kites.png",
                           "MoreApps/7/Trains.png", "MoreAppsIconInfo/7/Icon.png"}) {
    EXPECT_TRUE(files().Exists(file)) << file;
  }

  Do({"tap MoreAppsIcon", "wait 3", "screenshot more_apps_panel.png"});
  Do({"expect visible MoreApps/Panel/Sheet/View/Content/Featured",
      "expect text MoreApps/Panel/Sheet/View/Content/Featured/Description Sailboats",
      "expect not active MoreApps/Panel/Sheet/Preloader"});
  EXPECT_THAT(Cards(), testing::ElementsAre("Kites", "Trains"));
  // The list leaves room below itself for the footer, and the button's picture is as large as it was drawn.
  Entity& content = Deref(MoreApps::Instance()->entity().Find("Panel/Sheet/View/Content"));
  const RectTransform& banners = RectTransform::Of(Deref(content.Find("Banners")));
  // Subtracting the position adds the distance of a list that sits below the origin: one 600 high
  // at y -900 would need 600 + 900 + 540 = 2040.
  EXPECT_FLOAT_EQ(RectTransform::Of(content).size().y, banners.size().y - banners.anchoredPosition().y + 540);
  const Image& picture = Deref(Deref(MoreAppsIcon::Instance()).entity().Find("Picture")).RequireComponent<Image>();
  EXPECT_EQ(RectTransform::Of(picture.entity()).size(), picture.nativeSize());
  Do({"back", "wait 4", "expect not active MoreApps/Panel", "tap MoreAppsIcon", "wait 3"});

  // Out of the app only past the gate; the video id is one piece of the address.
  Do({"tap MoreApps/Panel/Sheet/View/Content/Featured/Video", "wait 1", "expect not opened"});
  EXPECT_TRUE(KidLock::Instance()->isVisibleRx().value());
  KidLock::Instance()->SetAccessGrantedDelegate({});
  Do({"back", "wait 3"});
  EXPECT_FALSE(KidLock::Instance()->isVisibleRx().value());
  Do({"back", "wait 4", "expect not active MoreApps/Panel"});

  Relaunch();
  ASSERT_TRUE(StepUntil([] { return ButtonShows() && PanelLoaded(); }));
  // The version is still 7, so the kept reply serves this launch and the list is not posted for
  // again.
  EXPECT_EQ(server.appPosts, 1);
}

TEST_F(MoreAppsTest, ARefusedReplyIsAskedForAgainAtTheNextLaunch) {
  Json apps = server.TwoMoreApps();
  // A reply without its list is refused as a whole, although its main banner is complete.
  apps.erase("AppList");
  server.Set(server.apps, apps);
  server.Set(server.version, std::string("8"));
  Relaunch();
  ASSERT_TRUE(StepUntil([this] { return !log.TakeErrors().empty(); }));
  const int posts = server.appPosts;
  // Keeps frames running for another second, so a panel that loads late would be noticed. `posts`
  // was read before this, so the final count also rules out a second request within the failed
  // launch.
  StepUntil([] { return false; }, 1s);
  EXPECT_FALSE(SettingsStore::Current().HasKey("Json_MoreAppsInfo_7"));
  EXPECT_FALSE(PanelLoaded());
  log.TakeErrors();

  server.Set(server.apps, server.TwoMoreApps());
  Relaunch();
  ASSERT_TRUE(StepUntil(PanelLoaded));
  // The version is 8 as before, yet the list is asked for once more: a refused reply must not
  // count as fetched.
  EXPECT_EQ(server.appPosts, posts + 1);
}

TEST_F(MoreAppsTest, AReplysTextsChangeNoneOfTheGamesOwn) {
  // A key whose hash is that of the gate's "four".
  const std::string sameHash = "Zzmfxmcask";
  // Guards the premise: if the hash function changes, the two keys no longer collide and the rest
  // would prove nothing.
  ASSERT_EQ(LanguageTables::KeyHash("English", sameHash), LanguageTables::KeyHash("English", "Digit_4"));
  // One key is new, two belong to the game, and one merely shares a hash with a game key. Only the
  // new one may take effect.
  server.Set(server.apps, server.TwoMoreApps({{{"Key", "Promo_Boats"}, {"English", "Sailboats"}},
                                              {{"Key", "Digit_4"}, {"English", "4"}},
                                              {{"Key", sameHash}, {"English", "4"}},
                                              {{"Key", "Exit_Question"}, {"English", "Tap yes"}}}));
  server.Set(server.version, std::string("8"));
  Relaunch();
  ASSERT_TRUE(StepUntil(PanelLoaded));
  const LanguageManager& texts = *LanguageManager::Instance();
  EXPECT_EQ(texts.GetTextValue("Promo_Boats").text, "Sailboats");
  EXPECT_EQ(texts.GetTextValue("Digit_4").text, "four");
  EXPECT_NE(texts.GetTextValue("Exit_Question").text, "Tap yes");
  // The colliding key alone is logged; the game's own keys are passed over in silence.
  EXPECT_THAT(log.TakeErrors(),
              testing::ElementsAre(testing::HasSubstr("The downloaded text of `" + sameHash + "` in English")));
}

TEST_F(MoreAppsTest, ADamagedKeptDownloadIsLoggedOnceAndDownloadedAgain) {
  ASSERT_TRUE(StepUntil([] { return ButtonShows() && PanelLoaded(); }));
  const std::string online = settings;
  Json unreachable = ParseJson(online);
  // The server has no handler for this path, so the app learns no version and has only what it
  // kept.
  unreachable["moreAppsVersionUrl"] = server.Url("/nothing");
  struct Damage {
    const char* what;
    std::function<void()> apply;
    // Tells whether the part that depends on the damaged piece is on show; it must be false in the
    // launch that finds the damage.
    std::function<bool()> isDrawn;
  };
  const std::vector<Damage> damages = {
      {"the kept reply", [] { SettingsStore::Current().SetString("MoreAppsInfo", R"({"AppList": [{"Name": 7)"); },
       PanelLoaded},
      {"a kept card picture", [this] { files().Write("MoreApps/7/Kites.png", "\x89PNG cut"); }, PanelLoaded},
      {"the button's picture", [this] { files().Write("MoreAppsIconInfo/7/Icon.png", ""); }, ButtonShows},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    damage.apply();
    SettingsStore::Current().Save();
    Relaunch();
    EXPECT_TRUE(StepUntil([this] { return !log.TakeErrors().empty(); }));
    StepUntil([] { return false; }, 1s);
    EXPECT_FALSE(damage.isDrawn());

    // Without the server nothing damaged is read again; with it everything comes whole.
    settings = WriteJson(unreachable);
    Relaunch();
    StepUntil([] { return false; }, 2s);
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
    settings = online;
    Relaunch();
    // Besides proving the recovery, this restores the whole cache that the next damage starts
    // from.
    EXPECT_TRUE(StepUntil([] { return ButtonShows() && PanelLoaded(); }));
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
  }
}

TEST_F(MoreAppsTest, HostileNamesAndPicturesWriteNothingOutsideTheCacheAndStallNoFrame) {
  Json apps = server.TwoMoreApps();
  // The first name tries to climb out of the folder, the second holds a backslash and a NUL. Its
  // length is given because a plain literal would end at the NUL: 6 takes in a, backslash, b, NUL,
  // c and the closing NUL.
  apps["AppList"] = {{{"Name", "../../x"}, {"IconBinary", EncodeBase64(server.Locked(server.picture))}},
                     {{"Name", std::string("a\\b\0c", 6)}, {"IconUrl", server.Url("/picture.png")}},
                     {{"Name", "Broken"}, {"IconUrl", server.Url("/broken.png")}},
                     {{"Name", "Endless"}, {"IconUrl", server.Url("/endless.png")}}};
  server.Set(server.apps, apps);
  server.Set(server.version, std::string("8"));
  Relaunch();

  std::vector<std::string> errors;
  ASSERT_TRUE(StepUntil(
      [&] {
        // `TakeErrors` empties the log, so errors are gathered over the frames until one names the
        // textures. The limit is long because the endless picture does not finish by itself.
        std::ranges::move(log.TakeErrors(), std::back_inserter(errors));
        return std::ranges::any_of(
            errors, [](const std::string& error) { return error.find("Textures") != std::string::npos; });
      },
      120s));
  for (const std::string& file : files().List("")) {
    // A file passes if it lies in one of the two cache folders or at the top level, where its path
    // has no slash.
    EXPECT_TRUE(file.starts_with("MoreApps/") || file.starts_with("MoreAppsIconInfo/") ||
                file.find("/") == std::string::npos)
        << file;
    // Checked inside the cache folders too: the climbing name must not give a file even there.
    EXPECT_EQ(file.find("x.png"), std::string::npos) << file;
  }
  EXPECT_FALSE(files().Exists("MoreApps/8/Broken.png"));
  EXPECT_FALSE(PanelLoaded());
}

TEST_F(MoreAppsTest, LinksThatAreNotWebAddressesOpenNothing) {
  Json apps = server.TwoMoreApps();
  apps["MainBannerClickUrl"] = "file:///etc/passwd";
  apps["RateUrl"] = "javascript:alert(1)";
  apps["MainBannerImageUrl"] = "file:///etc/hostname";
  server.Set(server.apps, apps);
  server.Set(server.version, std::string("9"));
  Relaunch();
  ASSERT_TRUE(StepUntil([this] { return !log.TakeErrors().empty(); }));  // The picture's address is refused.
  EXPECT_FALSE(files().Exists("MoreApps/9/Main.png"));

  // The refused picture kept the panel from loading. With a good one, and a new version so that
  // the list is fetched again, the test gets as far as tapping the link.
  apps["MainBannerImageUrl"] = server.Url("/picture.png");
  server.Set(server.apps, apps);
  server.Set(server.version, std::string("10"));
  Relaunch();
  ASSERT_TRUE(StepUntil(PanelLoaded));
  EXPECT_THAT(log.TakeErrors(), testing::Contains(testing::HasSubstr("no http or https address")));
  Do({"wait 1", "tap MoreAppsIcon", "wait 3", "tap MoreApps/Panel/Sheet/View/Content/Featured/Open", "wait 1"});
  // The address is turned down before the gate, so no question is raised for a link that could not
  // open anyway.
  EXPECT_FALSE(KidLock::Instance()->isVisibleRx().value());
  EXPECT_TRUE(app.platform().openedAddresses().empty());
  log.TakeErrors();
}

}  // namespace
}  // namespace Vozira
