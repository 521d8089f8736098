// Runs the packer as the build does, and reads what it wrote as the game does.
#include <stb_image.h>

#include <cstdio>
#include <sstream>

#include "engine/audio/wave_format.h"
#include "engine/content/archive.h"
#include "engine/content/manifest.h"
#include "engine/system/json.h"
#include "support/temporary_folder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre, testing::HasSubstr, testing::Pair;

constexpr std::uint32_t kRed = 0xff0000ff, kBlue = 0x0000ffff;

// Two pixels a unit make the 8 by 4 viewBox a picture of 16 by 8 pixels. Groups with an id may lie
// outside the viewBox, as the tests of single sprites do.
std::string Svg(std::string_view body) {
  return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 4" data-resolution="2">{}</svg>)", body);
}

std::string Slurp(const fs::path& file) {
  std::ostringstream bytes;
  bytes << std::ifstream(file, std::ios::binary).rdbuf();
  return bytes.str();
}

/// As 0xRRGGBBAA.
std::uint32_t PixelOf(const std::string& png, int x, int y) {
  int width = 0, height = 0;
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()), &width, &height,
                            nullptr, 4),
      stbi_image_free);
  if (!pixels || x >= width || y >= height) throw std::out_of_range("no such pixel");
  std::uint32_t color = 0;
  for (int channel = 0; channel < 4; ++channel) color = color << 8 | pixels.get()[4 * (y * width + x) + channel];
  return color;
}

class PackTest : public testing::Test {
 protected:
  PackTest() {
    Add("style.css", ".red { fill: #f00 } .blue { fill: #00f }");
    // A bundle may list a folder or a single file. The remark after the object is part of the
    // content, so each pack also has to read JSON with a comment.
    Add("bundles.json", R"({"things": ["things"], "house": ["scenes/House.json"]} // the rest is resources)");
  }

  void Add(const std::string& path, const std::string& text) {
    fs::create_directories((sources / path).parent_path());
    std::ofstream(sources / path) << text;
  }

  /// True on success. What the packer said is in `messages`.
  bool Pack() {
    const fs::path log = folder.path() / "log";
    // The log takes both output streams and lies beside the sources, not among them, so it is
    // never packed itself.
    const int status = std::system(fmt::format("'{}' '{}' '{}' --cache '{}' >'{}' 2>&1", PACKER, sources.string(),
                                               output.string(), cache.string(), log.string())
                                       .c_str());
    messages = Slurp(log);
    return status == 0;
  }

  std::string Thing(const std::string& path) { return *Archive(bundles / "things").Read("things/" + path); }

  /// A pixel of the sprite's page, counted from the sprite's top left.
  std::uint32_t SpritePixel(const Json& sheet, const char* name, int x, int y) {
    const Json& sprite = sheet["sprites"][name];
    const std::string page = sheet["pages"][sprite["page"].get<int>()]["file"];
    // The rect begins with the sprite's left and top on the page. Negative x and y therefore reach
    // the padding around the sprite, as -4 does in the test of tiles.
    return PixelOf(*Archive(bundles / "things").Read(page), sprite["rect"][0].get<int>() + x,
                   sprite["rect"][1].get<int>() + y);
  }

  // Packs a recipe as tone.sound and decodes the tone.wav that comes of it. Each call overwrites
  // the recipe before, so a test can try several in turn. A failed pack is only an EXPECT because
  // ASSERT cannot leave a function that returns a value.
  Wave Sound(const std::string& recipe) {
    Add("things/tone.sound", recipe);
    EXPECT_TRUE(Pack()) << messages;
    return DecodeWave(Thing("tone.wav")).value();
  }

  TemporaryFolder folder;
  // Members are initialized in the order they are declared, so `folder` has to stay above these
  // paths, and `output` above `bundles`.
  const fs::path sources = folder.path() / "content", cache = folder.path() / "cache", output = folder.path() / "out";
  const fs::path bundles = output / kBundlesFolder;
  std::string messages;
};

TEST_F(PackTest, SortsFilesIntoArchivesAndListsTheirAddresses) {
  // `thingsmith.json` only begins like the folder `things` and belongs to the resources: a
  // bundle's entry matches whole path parts, not a prefix of the text.
  for (const char* path : {"things/toys/ball.json", "thingsmith.json", "scenes/House.json", "scenes/Menu.json"}) {
    Add(path, "{}");
  }
  Add("icon.png.svg", Svg(R"(<rect class="red" x="4" width="4" height="4"/>)"));
  Add("things/.ball.json.swp", "");
  ASSERT_TRUE(Pack()) << messages;

  const Archive resources(output / kResourcesFile);
  EXPECT_THAT(resources.List(""), ElementsAre("icon.png", "scenes/Menu.json", "thingsmith.json"));
  // The last pixel of the 16 by 8 picture, inside the rect that fills its right half.
  EXPECT_EQ(PixelOf(*resources.Read("icon.png"), 15, 7), kRed);

  const BundleManifest manifest = *BundleManifest::Parse(Slurp(bundles / kManifestFile));
  // The scene is listed by its bare name, the other file by its path. The hidden swap file appears
  // in neither list.
  EXPECT_THAT(manifest.bundleLookup, ElementsAre(Pair("House", "house"), Pair("things/toys/ball.json", "things")));
  ASSERT_EQ(manifest.bundles.size(), 2u);
  for (const BundleManifest::Bundle& bundle : manifest.bundles) {
    EXPECT_EQ(bundle.size, std::ssize(Slurp(bundles / bundle.name)));
    EXPECT_THAT(bundle.hash, testing::MatchesRegex("[0-9a-f]{32}"));
  }

  // The bundle `house` has no other source, so the next pack has to delete the archive left from
  // the last one.
  fs::remove(sources / "scenes/House.json");
  ASSERT_TRUE(Pack());
  EXPECT_FALSE(fs::exists(bundles / "house"));
}

TEST_F(PackTest, CutsEachGroupAloneToItsInkAndPlacesItsPivot) {
  const std::string box = R"(<rect class="red" x="10" y="-30" width="19" height="9"/>)";
  Add("things/a.svg", Svg(fmt::format(R"svg(
    <g id="plain">{0}</g>
    <g id="standing" data-pivot="bottom">{0}</g>
    <g id="hinged" data-pivot="9.5 -30.5">{0}</g>
    <g id="moved" data-pivot="local" transform="translate(500 100)">{0}</g>
    <g id="panel" data-slice="1 2 3 0">{0}</g>
    <g><g id="ghost" opacity=".2"><rect class="blue" x="-900" y="-900" width="5" height="5"/></g></g>)svg",
                                      box)));
  ASSERT_TRUE(Pack()) << messages;
  const Json sheet = ParseJson(Thing("a.sheet"));

  // Two pixels a unit and a clear margin of one pixel make the box 20 by 10 units, from 9.5, -30.5
  // to 29.5, -20.5. Pivots are fractions of it from the lower left, so the drawing's origin is at
  // -9.5 / 20 = -0.475 and -20.5 / 10 = -2.05. Positions count upwards in hundreds of units: the
  // bottom centre at 19.5, -20.5 becomes 0.195, 0.205.
  const std::map<std::string, std::array<double, 4>> pivotsAndPositions = {{"plain", {-0.475, -2.05, 0, 0}},
                                                                           {"standing", {0.5, 0, 0.195, 0.205}},
                                                                           {"hinged", {0, 1, 0.095, 0.305}},
                                                                           {"moved", {-0.475, -2.05, 5, -1}},
                                                                           {"panel", {0.5, 0.5, 0.195, 0.255}}};
  for (const auto& [name, expected] : pivotsAndPositions) {
    const Json& sprite = sheet["sprites"][name];
    const std::array<double, 4> found = {sprite["pivot"][0], sprite["pivot"][1], sprite["position"][0],
                                         sprite["position"][1]};
    EXPECT_THAT(found, testing::Pointwise(testing::DoubleNear(1e-9), expected)) << name;
    EXPECT_THAT(sprite["rect"].get<std::vector<int>>(), ElementsAre(testing::_, testing::_, 40, 20)) << name;
  }
  // Sorted by name, `ghost` would come first, so the sheet keeps the order of the drawing.
  EXPECT_EQ(sheet["sprites"].begin().key(), "plain");
  EXPECT_EQ(sheet["sprites"]["plain"]["pixelsPerUnit"], 200);
  // Each border is doubled into pixels and takes in the margin: 1 becomes 2 + 1 = 3. A border of 0
  // stays 0.
  EXPECT_EQ(sheet["sprites"]["panel"]["border"], Json({3, 5, 7, 0}));
  EXPECT_EQ(SpritePixel(sheet, "plain", 0, 0), 0u);
  EXPECT_EQ(SpritePixel(sheet, "plain", 1, 1), kRed);
  // The opacity of the group is kept in the alpha: 0.2 * 255 = 51, which is 0x33.
  EXPECT_EQ(SpritePixel(sheet, "ghost", 5, 5), 0x0000ff33u);
}

TEST_F(PackTest, PadsATileWithItsFarSideAndOtherSpritesWithTheirEdge) {
  const std::string halves = R"(<path class="red" d="M-9-9h14v30H-9z"/><path class="blue" d="M5-9h30v30H5z"/>)";
  Add("things/a.svg",
      Svg(fmt::format(R"(<g id="tile" data-tile="0 0 10 5">{0}</g><g id="cut" data-rect="0 0 10 5">{0}</g>)", halves)));
  ASSERT_TRUE(Pack()) << messages;
  const Json sheet = ParseJson(Thing("a.sheet"));
  EXPECT_EQ(sheet["sprites"]["tile"]["tiled"], true);
  EXPECT_EQ(sheet["sprites"]["tile"]["opaque"], true);
  // The tile is 20 pixels wide, red up to 10 and blue after. Four pixels left of it is column 16
  // of its neighbour, which is blue; the cut sprite repeats its own column 0, which is red.
  EXPECT_EQ(SpritePixel(sheet, "tile", -4, -4), kBlue);
  EXPECT_EQ(SpritePixel(sheet, "cut", -4, -4), kRed);
}

TEST_F(PackTest, FilesSharePagesUntilOneIsFull) {
  // With the margin a slab takes 2002 by 802 pixels. Two of them stacked need 1604 rows and a
  // third would make 2406, so c has to begin a new page. The pixel at 2000, 800 is the last one of
  // the ink, which shows that no slab covers another.
  const auto slab = [](const char* color) {
    return Svg(fmt::format(R"(<g id="slab"><rect class="{}" width="1000" height="400"/></g>)", color));
  };
  Add("things/a.svg", slab("red"));
  Add("things/b.svg", slab("blue"));
  Add("things/c.svg", slab("red"));
  ASSERT_TRUE(Pack()) << messages;
  const Json a = ParseJson(Thing("a.sheet")), b = ParseJson(Thing("b.sheet")), c = ParseJson(Thing("c.sheet"));
  EXPECT_EQ(a["pages"], b["pages"]);
  EXPECT_NE(b["pages"], c["pages"]);
  EXPECT_EQ(SpritePixel(b, "slab", 2000, 800), kBlue);
  EXPECT_EQ(SpritePixel(c, "slab", 2000, 800), kRed);
}

TEST_F(PackTest, DrawingsOfOneAtlasSharePagesAcrossArchives) {
  const auto slab = [](const char* color) {
    return Svg(fmt::format(R"(<g id="slab"><rect class="{}" width="100" height="40"/></g>)", color));
  };
  // The atlas takes a folder from the bundle `things` and one file from the resources. The rug
  // lies next to the sofa but is not listed, so it goes to the atlas of its archive.
  Add("atlases.json", R"({"den": ["things/den", "house/den/sofa.svg"]} // the rest as before)");
  Add("things/den/cup.svg", slab("red"));
  Add("house/den/sofa.svg", slab("blue"));
  Add("house/den/rug.svg", slab("red"));
  Add("things/ball.svg", slab("blue"));
  ASSERT_TRUE(Pack()) << messages;

  const Archive resources(output / kResourcesFile);
  const Json cup = ParseJson(Thing("den/cup.sheet")), sofa = ParseJson(*resources.Read("house/den/sofa.sheet"));
  EXPECT_EQ(cup["pages"], sofa["pages"]);
  // The resources are there without the bundles, so a page that they share lies with them.
  const std::string page = cup["pages"][0]["file"];
  EXPECT_EQ(page, "atlases/den_0.png");
  EXPECT_TRUE(Archive(bundles / "things").Read(page).isNone());
  const Json& rect = sofa["sprites"]["slab"]["rect"];
  // One pixel in from the corner, past the clear margin.
  EXPECT_EQ(PixelOf(*resources.Read(page), rect[0].get<int>() + 1, rect[1].get<int>() + 1), kBlue);

  EXPECT_EQ(ParseJson(Thing("ball.sheet"))["pages"][0]["file"], "atlases/things_0.png");
  EXPECT_EQ(ParseJson(*resources.Read("house/den/rug.sheet"))["pages"][0]["file"], "atlases/resources_0.png");

  Add("atlases.json", R"({"den": ["things/den", "house/dne"]})");
  EXPECT_FALSE(Pack());
  EXPECT_THAT(messages, HasSubstr("atlases.json: den: `house/dne` holds no drawing"));
}

TEST_F(PackTest, RendersOnlyWhatChangedAndGivesEqualBytesForEqualSources) {
  Add("things/a.svg", Svg(R"(<g id="dot"><circle r="9"/></g>)"));
  Add("things/b.svg", Svg(R"(<g id="dot"><circle r="7"/></g>)"));
  // Noise is the hard case for equal bytes, since it must come out the same when it is made anew
  // after the cache is gone.
  Add("things/hiss.sound", "play 0 synth 0.1 pinknoise\nmaster reverb");
  ASSERT_TRUE(Pack()) << messages;
  const fs::file_time_type written = fs::last_write_time(bundles / kManifestFile);
  ASSERT_TRUE(Pack());
  // With nothing changed the packer stays silent and leaves the manifest unwritten, which its time
  // shows.
  EXPECT_EQ(messages, "");
  EXPECT_TRUE(fs::last_write_time(bundles / kManifestFile) == written);

  Add("things/b.svg", Svg(R"(<g id="dot"><circle class="red" r="7"/></g>)"));
  ASSERT_TRUE(Pack());
  EXPECT_THAT(messages, HasSubstr("Rendered 2 "));
  const std::string incremental = Slurp(bundles / "things") + Slurp(bundles / kManifestFile);

  // Without cache and output nothing can be reused, so the last pack makes everything afresh and
  // has to match the one that was built up in steps.
  fs::remove_all(cache);
  fs::remove_all(output);
  ASSERT_TRUE(Pack());
  EXPECT_TRUE(Slurp(bundles / "things") + Slurp(bundles / kManifestFile) == incremental);
}

TEST_F(PackTest, PlaysNotesAtTheirPitchAndTimeAndMeetsThePeak) {
  // The instrument doubles the pitch, so A3 at 220 Hz sounds at 440 and has 220 waves in its half
  // second; the rest fills the next one. F#4 at 370 Hz gives 370 waves in the half second from 1,
  // and its two beats end the clip at 2 seconds. A peak of -6 dB is 10^(-6/20) = 0.501 of full
  // scale.
  const Wave wave = Sound(R"(tempo 120  # half a second a beat
    instrument flute synth $length sine $pitch*2
    notes flute A3 -
    notes flute | F#4:2
    peak -6)");
  const auto wavesBetween = [&](double from, double to) {
    int waves = 0;
    // Counts the rises through zero, one for each wave. It starts one sample late so that `i - 1`
    // exists when `from` is 0.
    for (auto i = static_cast<size_t>(from * wave.sampleRate) + 1; i < to * wave.sampleRate; ++i) {
      waves += wave.samples.at(i - 1) < 0 && wave.samples.at(i) >= 0;
    }
    return waves;
  };
  EXPECT_NEAR(wavesBetween(0, 0.5), 220, 1);
  EXPECT_EQ(wavesBetween(0.51, 0.99), 0);
  EXPECT_NEAR(wavesBetween(1, 1.5), 370, 1);
  EXPECT_NEAR(std::ssize(wave.samples), 2 * wave.sampleRate, 5);
  EXPECT_NEAR(std::ranges::max(wave.samples), 0.501 * INT16_MAX, 20);
}

TEST_F(PackTest, ALoopHasItsExactLengthAndRingsOnIntoItsStart) {
  // The tone runs from 0.9 to 1.1 seconds in a loop of 1, so its last tenth of a second has to be
  // mixed into the beginning, where the loud samples are looked for.
  const Wave wave = Sound("play 0.9 synth 0.2 sine 500\nloop 1");
  ASSERT_EQ(std::ssize(wave.samples), wave.sampleRate);
  EXPECT_TRUE(wave.loops);
  EXPECT_GT(std::ranges::max(std::span(wave.samples).first(1000)), 5000);
}

TEST_F(PackTest, AClipStartsAndEndsAtRestWithoutOffsetAndAPopStaysAPop) {
  // A square wave jumps at its first sample, and the shift lifts the whole of it.
  for (const char* recipe : {"play 0 synth 0.2 square 300 dcshift 0.3", "play 0 synth 0.05 sine 900 dcshift -0.2"}) {
    const Wave wave = Sound(recipe);
    // An ASSERT, as front(), back() and the subspan below need samples to be there.
    ASSERT_GT(wave.samples.size(), 1000U) << recipe;
    EXPECT_FALSE(wave.loops);
    EXPECT_EQ(wave.samples.front(), 0) << recipe;
    EXPECT_EQ(wave.samples.back(), 0) << recipe;
    double sum = 0;
    for (std::int16_t sample : wave.samples) sum += sample;
    // The mean of all samples is the offset that is left; the recipes shift by 0.3 and -0.2, and
    // 0.002 of full scale may remain.
    EXPECT_LT(std::abs(sum / std::ssize(wave.samples)), 0.002 * INT16_MAX) << recipe;
    // Five milliseconds in, it is at its full height again.
    const auto fiveMilliseconds = std::span(wave.samples).subspan(wave.sampleRate / 200, wave.sampleRate / 300);
    // The stretch lasts a 300th of a second, one whole wave of the square and three of the sine,
    // so it holds a crest wherever the wave begins.
    EXPECT_GT(std::ranges::max(fiveMilliseconds), 0.2 * INT16_MAX) << recipe;
  }
}

TEST_F(PackTest, ReportsEveryFaultySourceAndWritesNothing) {
  struct Fault {
    std::string path, text, message;
  };
  const std::string dot = R"(<circle r="9"/>)";
  // `dot` gives a group some ink where its attribute is the fault. The rect in i.svg is 1100 * 2 +
  // 2 = 2202 pixels wide with its margin, and 9 * 2 + 2 = 20 high. The semicolon in e.sound
  // reaches sox as an ordinary word, so sox is what complains.
  const Fault faults[] = {
      {"a.svg", "<svg>\n<g>\n</svg>", "line 3"},
      {"b.svg", Svg(dot), "it has no sprite"},
      {"c.svg", Svg(R"(<g id="lid"/>)"), "lid: it draws nothing"},
      {"d.svg", Svg(R"(<g id="lid" class="rde"/>)"), "no stylesheet has the class `rde`"},
      {"e.svg", Svg(R"(<g id="lid"/><g id="lid"/>)"), "the id `lid` is used twice"},
      {"f.svg", Svg(R"(<g id="lid" data-pivto="top"/>)"), "lid: unknown attribute `data-pivto`"},
      {"g.svg", Svg(R"(<g id="lid" data-pivot="3">)" + dot + "</g>"), "lid: data-pivot: expected"},
      {"h.svg", Svg(R"(<g id="lid" data-slice="20">)" + dot + "</g>"), "lid: data-slice: the borders overlap"},
      {"i.svg", Svg(R"(<g id="lid"><rect width="1100" height="9"/></g>)"), "lid: 2202 x 20 pixels is more than 2040"},
      {"a.sound", "\nplay 0 stolen.wav synth 1", "line 2: a voice begins with `synth`"},
      {"b.sound", "instrument a synth 1\nnotes a H4", "line 2: `H4` is not a note"},
      {"c.sound", "play 0 synth 1 fade oops", "`synth 1 fade oops`: sox FAIL fade"},
      {"d.sound", "play 0 synth 1 vol 0", "it is silent"},
      {"e.sound", "play 0 synth 0.1\nmaster ; touch x", "`; touch x`: sox FAIL"}};
  for (const Fault& fault : faults) Add(fault.path, fault.text);

  // A single pack has to report all of them, so it may not stop at the first, and it must not even
  // create the output folder.
  EXPECT_FALSE(Pack());
  for (const Fault& fault : faults) EXPECT_THAT(messages, HasSubstr(fault.path + ": " + fault.message));
  EXPECT_FALSE(fs::exists(output));
}

}  // namespace
}  // namespace Engine
