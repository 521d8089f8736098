// The services as the real app builds them, from the real content.
#include "app/services.h"

#include <gmock/gmock.h>

#include "app/headless_app.h"
#include "app/register_types.h"
#include "engine/content/archive.h"
#include "engine/content/content.h"
#include "engine/content/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/graphics/sdl_image_codec.h"
#include "services/assets/bundle_cache.h"
#include "services/contracts/interstitials.h"
#include "services/shell/back_window.h"
#include "services/shell/gui_elements_manager.h"
#include "services/shell/loader.h"
#include "services/shell/project_fader.h"
#include "services/shell/splash_screen.h"
#include "services/shell/state_manager.h"
#include "services/sound/audio_player.h"
#include "services/sound/sound_manager.h"
#include "services/utilities/fps_counter.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Brimvale {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

/// Starts at the title screen.
class ServicesTest : public testing::Test {
 protected:
  ServicesTest() {
    app.Start();
    app.Wait(0.5);
  }
  // Errors still in the log when a test ends fail it, so a test that provokes errors on purpose
  // has to take them out with TakeErrors first.
  ~ServicesTest() override { EXPECT_THAT(log.errors(), testing::IsEmpty()); }

  static Services& services() { return *Services::Instance(); }
  // The hold is kept per owner: while one owner still holds the dock, a release by another does
  // not bring it back.
  static void Hold(const std::string& owner, bool isHeld) {
    GuiElementsManager::Instance()->SetElementStatus("Dock", owner, isHeld);
  }

  // Each call mounts a new in-memory source that holds just this one file, on top of what is
  // mounted already.
  static void AddFile(std::string path, std::string text) {
    const auto files = std::make_shared<MemorySource>();
    files->Add(std::move(path), std::move(text));
    Use<Content>().Mount(files);
  }

  static Entity& BuildGui(std::string json) {
    AddFile("test.json", std::move(json));
    return Instantiate("test", {.parent = &services().guiParent()});
  }

  // The press is only handed to the platform; the step after it gives the app a frame in which to
  // respond.
  void PressBack() {
    app.platform().PressBack();
    app.Step();
  }

  static AudioElement Play(const std::string& name, const std::vector<Audio_Parameter>& parameters = {}) {
    return SoundManager::Instance()->CreateAudioElement(name, services().transform(), parameters);
  }
  // Works only while the click is playing, since its entity hangs under the services by the name
  // "Audio_" plus the sound's name and goes away with the sound.
  static float ClickVolume() {
    return Deref(services().entity().Find("Audio_ButtonClick")).RequireComponent<AudioSource>().volume();
  }

  // Declared before the app, so that it is constructed first and destroyed last, and what the app
  // logs from its start-up on is captured.
  LogCapture log;
  Vozira::HeadlessApp app;
};

TEST_F(ServicesTest, TheRegistryKnowsExactTypesAndReportsMisuse) {
  EXPECT_EQ(services().GetObjectIfInitialized<Fader>(), Fader::Instance());
  // Component is asked for as a mere base: a lookup that also accepted derived types would find a
  // service here.
  EXPECT_FALSE(services().GetObjectIfInitialized<Component>());

  // One misuse for each expected error, in order: an unknown name yields null, the fader is
  // registered already, and the services themselves were never registered as an object.
  services().AddObject(services().GetObject<Fader>("Nothing"));
  services().AddObject(services().GetObjectOrOverride<Fader>("Fader"));
  services().DestroyObject(services(), true);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Services object null ", "Services object duplicate Fader (Fader)",
                                            StartsWith("Services object not found ")));
}

TEST_F(ServicesTest, StartUpGoesOnWithoutTheServicesThatLaterStepsUse) {
  // The running app has to go first, because the test then builds a runtime by hand and loads the
  // start scene into it: codec, types and content must be in place before that load.
  app.Quit();
  Runtime runtime;
  const FrameLoop loop(runtime, app.platform());
  Use<RenderSystem>().SetImageCodec(MakeSdlImageCodec());
  Vozira::RegisterTypes(Use<Content>().types());
  Use<Content>().Mount(Archive::Open(std::filesystem::path(app.platform().contentFolder()) / kResourcesFile));
  // Empty objects stand in for these two resources, so neither yields its service and each adds
  // one "object null" error. The sound manager existing afterwards shows that start-up went on
  // past both.
  for (const char* name : {"PopupManager", "Fader"}) AddFile(FormatText("resources/{}.json", name), "{}");

  LoadScene("scenes/Start");
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Services object null ", "Services object null "));
  EXPECT_TRUE(SoundManager::Instance());
}

TEST_F(ServicesTest, WithoutItsBundlesTheAppSaysSoInAWindowAndRunsOn) {
  // A copy of the path, not a reference: the loop points the platform at other folders, yet each
  // round must still copy from the installed one.
  const std::filesystem::path installed = app.platform().contentFolder();
  const std::filesystem::path bundles = installed / kBundlesFolder;
  // Two ways to be incomplete: with no bundles folder even the manifest cannot be read; with the
  // manifest alone, reading it works and the step after it fails.
  const std::pair<std::string, std::function<void(const std::filesystem::path&)>> cases[] = {
      {"Failed getting local manifest: Request failed.", [](const std::filesystem::path&) {}},
      {"Could not do local initialize:NetworkError",
       [&](const std::filesystem::path& folder) {
         // The folder must exist before the copy, which then puts the manifest inside it under its
         // own name; otherwise the copy would create a file named like the folder.
         std::filesystem::create_directory(folder / kBundlesFolder);
         std::filesystem::copy(bundles / kManifestFile, folder / kBundlesFolder);
       }},
  };
  for (const auto& [error, copy] : cases) {
    SCOPED_TRACE(error);
    const TemporaryFolder broken;
    std::filesystem::copy(installed / "resources.pak", broken.path());
    copy(broken.path());
    app.Quit();
    app.platform().SetContentFolder(broken.path());
    // The platform keeps its messages across restarts, so the count from before shows that this
    // start adds exactly one.
    const std::size_t toldBefore = app.platform().told().size();
    app.Start();
    app.Wait(1);
    EXPECT_THAT(log.TakeErrors(), testing::Contains(testing::StartsWith(error)));
    EXPECT_FALSE(*BundleCache::bundleCacheFtr().CurrentValue());
    ASSERT_EQ(app.platform().told().size(), toldBefore + 1);
    EXPECT_THAT(app.platform().told().back(),
                testing::AllOf(testing::StartsWith("The game is not whole: "),
                               testing::HasSubstr((broken.path() / kBundlesFolder).string())));
  }
}

TEST_F(ServicesTest, BackGoesToTheLastEntryAndOtherwiseTradesTheDocksForTheExitDialog) {
  const auto& dock = BuildGui(R"({"extends": "ui/shell/dock"})").RequireComponent<RectTransform>();
  const Entity& dialog = *BackWindow::Instance()->entity().Find("ExitDialog");
  BackManager::Entry entry;
  // The callback captures the entry by reference and overwrites it with what Unregister returns,
  // so an entry that tests false afterwards proves that the callback ran.
  entry = BackManager::Instance()->Register(
      std::make_shared<BackEntity>([&entry] { entry = BackManager::Instance()->Unregister(entry); }));
  PressBack();
  EXPECT_FALSE(entry || dialog.activeSelf());

  // With no entry left, each press toggles: the dialog opens, shuts and opens again, and the dock
  // is below its place just while it is open. Ending on open leaves the Leave button there to be
  // pressed.
  for (const bool isOpen : {true, false, true}) {
    PressBack();
    app.Wait(0.5);
    EXPECT_EQ(dialog.activeSelf(), isOpen);
    EXPECT_EQ(dock.anchoredPosition().y < 0, isOpen);
  }

  dialog.Find("Panel/Leave")->RequireComponent<Button>().OnPointerClick({});
  EXPECT_TRUE(BackWindow::Instance()->entity().Find("Audio_ButtonClick"));
  app.Step();
  EXPECT_FALSE(app.isRunning());
}

TEST_F(ServicesTest, ADockReturnsAfterItsLastHolderAndIsTouchableOnlyOnArrival) {
  // The "." paths point the dock at its own entity, so the image fetched here is the one whose
  // touches it switches.
  const auto& dock = BuildGui(R"({"components": {"Image": {}, "GuiImageBasedTweenDock": {
    "m_Key": "Dock", "m_PhysicsImage": ".", "m_Transform": ".", "m_Hidden": [0, -200], "m_Visible": [0, 0]}}})")
                         .RequireComponent<Image>();
  const auto height = [&] { return dock.transform().localPosition().y; };
  app.Wait(3);
  Hold("KidLock", true);
  EXPECT_FALSE(dock.takesTouches());
  Hold("MoreApps", true);
  // MoreApps still holds the dock, so this release must leave it at its hidden height of -200.
  Hold("KidLock", false);
  app.Wait(3);
  EXPECT_EQ(height(), -200);

  Hold("MoreApps", false);
  // Long enough to be on the way and too short to arrive: the dock is between -200 and 0 and must
  // not take touches yet.
  app.Wait(0.4);
  EXPECT_THAT(height(), testing::AllOf(testing::Gt(-200), testing::Lt(0)));
  EXPECT_FALSE(dock.takesTouches());
  app.Wait(3);
  EXPECT_EQ(height(), 0);
  EXPECT_TRUE(dock.takesTouches());
}

TEST_F(ServicesTest, AnAnchoredDockThatIsCalledBackKeepsItsExtraObject) {
  const Entity& extra = BuildGui(R"({"extends": "ui/shell/dock", "children": {"Extra": {}}, "components": {
    "GuiImageBasedAnchoredPositionDock": {"_disableTransformIfHidden": true, "_disableTransform": "Extra"}}})")
                            .child(0);
  app.Wait(1);
  Hold("KidLock", true);
  // Calls the dock back while it is still leaving. The extra object is switched off only for a
  // dock that stays hidden, so a switch-off left over from the broken-off move must not strike
  // after the return.
  app.Wait(0.1);
  Hold("KidLock", false);
  app.Wait(1);
  EXPECT_TRUE(extra.activeSelf());
  Hold("KidLock", true);
  app.Wait(1);
  EXPECT_FALSE(extra.activeSelf());
}

TEST_F(ServicesTest, TheSplashCutsUnlessItWasStarted) {
  SplashScreen& splash = *SplashScreen::Instance();
  const auto framesToFadeOut = [&] {
    bool isDone = false;
    splash.FadeOutSplash([&] { isDone = true; });
    int frames = 0;
    // The cap keeps a fade that never reports back from hanging the test; it would then return 100
    // and fail the comparison.
    for (; !isDone && frames < 100; ++frames) app.Step();
    EXPECT_FALSE(splash.IsOn());
    return frames;
  };
  // Without StartSplash there is nothing to fade, so it is done within 3 frames; once started, the
  // same call takes about 43.
  EXPECT_EQ(framesToFadeOut(), 3);
  splash.StartSplash();
  EXPECT_TRUE(splash.IsOn());
  EXPECT_NEAR(framesToFadeOut(), 43, 1);
}

TEST_F(ServicesTest, AFadeCoversTheScreenBeforeItsActionAndLeavesNothingBehind) {
  Fader& fader = *Fader::Instance();
  std::vector<float> seen;
  // Replaced by the next call before a frame has passed, so its action must never run.
  fader.FadeIn(std::make_shared<ProjectFader>(), [] { ADD_FAILURE() << "This one was replaced."; });
  fader.FadeIn(std::make_shared<ProjectFader>(), [&] {
    seen.push_back(Deref(fader.entity().GetComponentInChildren<CanvasGroup>()).alpha());
    // The 0 is only a marker that the fade-out finished, not a measured alpha. The result 1, 0
    // therefore means fully covered at the action, then done.
    fader.FadeOut([&] { seen.push_back(0); });
  });
  app.Wait(1.5);
  EXPECT_THAT(seen, ElementsAre(1, 0));
  EXPECT_EQ(fader.entity().childCount(), 0);
}

TEST_F(ServicesTest, TheLoaderGivesWayToThePromo) {
  const Entity& overlay = Loader::Instance()->entity().child(0);
  Loader::Instance()->Open();
  EXPECT_TRUE(overlay.activeSelf());
  // No frame is stepped between the event and the check, so the overlay has to close within the
  // raise itself.
  onCrossPromoOpened().Raise();
  EXPECT_FALSE(overlay.activeSelf());
}

TEST_F(ServicesTest, AStateIsRestartedWhenSetAgainAndSavesWhenTheAppLeaves) {
  struct Diary : GameStateBase {
    void Start() override { lines += "start "; }
    void Destroy() override { lines += "destroy "; }
    void AutoSave() override { lines += "save "; }
    std::string lines;
  };
  const auto diary = std::make_shared<Diary>();
  // The same object under a second name still counts as a new state: it gets "start", then
  // "destroy start". Pausing, resuming and quitting then add two saves between them and no
  // destroy.
  for (const char* name : {"first", "again"}) StateManager::Instance()->SetState(diary, name);
  for (const bool isPaused : {true, false}) Runtime::Current().SetPaused(isPaused);
  app.Quit();
  EXPECT_EQ(diary->lines, "start destroy start save save ");
}

TEST_F(ServicesTest, ASoundRemovesItselfAndThenIgnoresItsCaller) {
  AudioElement click = Play("ButtonClick");
  // An unknown sound still gives a usable handle, one that is finished from the outset and has no
  // entity.
  const AudioElement unknown = Play("Nothing");
  app.Step();
  EXPECT_EQ(ClickVolume(), 1);
  EXPECT_TRUE(unknown.IsFinished() && !click.IsFinished());
  EXPECT_FALSE(services().entity().Find("Audio_Nothing"));

  app.Wait(1);
  EXPECT_FALSE(services().entity().Find("Audio_ButtonClick"));
  // The handle outlives its sound: setting a parameter and stopping are ignored, and the pitch of
  // 2 is not stored.
  click.SetParameter(Audio_Pitch{2});
  click.Stop();
  EXPECT_TRUE(click.GetParameters<Audio_Pitch>().empty());
}

TEST_F(ServicesTest, ALoopFadesInPausesSilentlyAndFadesOut) {
  // The huge clip volume must not get through: the loop settles at the master's 0.5, so the clip's
  // share counts as 1 at most.
  const AudioElement loop = Play("ButtonClick", {Audio_Loop{}, Audio_Volume{0.5f, AudioVolumeType::Master},
                                                 Audio_Volume{1e30f, AudioVolumeType::Clip}});
  app.Wait(0.15);
  // Halfway through the fade-in: 0.15 seconds give half of 0.5, which fits a fade of 0.3 seconds.
  // The stop below agrees, still fading after 0.2 seconds and finished after 0.4.
  EXPECT_NEAR(ClickVolume(), 0.25f, 0.01f);
  loop.Pause(true);
  app.Wait(1);
  EXPECT_EQ(ClickVolume(), 0);
  loop.Pause(false);
  app.Wait(1);
  EXPECT_EQ(ClickVolume(), 0.5f);
  loop.Stop();
  app.Wait(0.2);
  EXPECT_FALSE(loop.IsFinished());
  app.Wait(0.2);
  EXPECT_TRUE(loop.IsFinished());

  const AudioElement delayed = Play("ButtonClick", {Audio_Delay{1}});
  app.Wait(0.5);
  // Stopped at 0.5 of its 1 second delay, before it sounded, so there is nothing to fade out and
  // it is finished at once.
  delayed.Stop();
  EXPECT_TRUE(delayed.IsFinished());
}

TEST_F(ServicesTest, APlayerTakesItsSoundsInTurnAndCutsTheLastOne) {
  // Wraps the player in an asset, so that its fields are read from the JSON file below.
  struct Chimes : Asset {
    void Describe(Fields& fields) override { player.Describe(fields); }
    AudioPlayer player;
  };
  AddFile("chimes.json",
          R"({"m_Audios": ["ButtonClick", "KidLockAccept"], "m_Order": "Sequential", "m_CutPrevAudio": true})");
  AudioPlayer& player = Use<Content>().Require<Chimes>("chimes")->player;
  const AudioElement first = *player.Play(services().transform());
  player.Play(services().transform());
  EXPECT_TRUE(first.IsFinished());
  EXPECT_TRUE(services().entity().Find("Audio_KidLockAccept"));
  // The third play of two sounds wraps round: the indices go 0, 1, 0, and GetIndex tells the one
  // played last.
  player.Play(services().transform());
  EXPECT_EQ(player.GetIndex(), 0);
}

TEST_F(ServicesTest, TheFrameRateIsShownOnce) {
  FpsCounter::Instantiate();
  // The second call must not add another counter.
  FpsCounter::Instantiate();
  app.Wait(1.1);
  const auto counters = Runtime::Current().FindComponents<FpsCounter>();
  ASSERT_EQ(counters.size(), 1u);
  EXPECT_EQ(counters.front()->entity().GetComponentInChildren<Text>()->text(), "60");
}

}  // namespace
}  // namespace Brimvale
