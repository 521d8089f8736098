/*
 * Pins down the JSON text of saved records: what is written back, which place wins, and which
 * faults cost a file, a record's part or nothing. Document and Composable put the texts together,
 * and the tests read them and compare the values, or the text written from them. Broken structure
 * throws, while a place out of bounds or a bad state key is mended and logged with the name of the
 * file. Sample and Height are small records of the tests' own, for the ways of adding keys and for
 * bringing old versions up to date.
 */
#include "game/objects/custom_interactable.h"
#include "game/save/save_data_serializer.h"
#include "support/game_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;
using SaveRecordsTest = GameTest;

// The messages checked below name the record by this id.
constexpr std::string_view kLocation = R"("loc":{"t":0,"id":"lamp"})";

std::string Document(std::string_view records) { return R"({"saveDatas":[)" + std::string(records) + "]}"; }

// `position` is a run of keys without braces, so that a test can give several places at once, or a
// place with its turn.
std::string Composable(std::string_view position, std::string_view properties = "") {
  return R"({"t":1,)" + std::string(kLocation) + "," + std::string(position) + R"(,"prs":[)" + std::string(properties) +
         "]}";
}

ItemPositionSaveData PositionIn(std::string_view keys) {
  return *ReadRecord<SaveDataPtr>(Composable(keys))->GetObjectWorldPosition();
}

// Compares whole texts, so the order of keys and the spelling of numbers count too: 0.1 has no
// exact binary form, and must still come back as 0.1 and not as 0.100000001.
TEST_F(SaveRecordsTest, EveryFormIsWrittenBackAsItWasRead) {
  const std::vector<std::string> records{
      R"({"t":100,"loc":{"t":1,"id":"things/cup.json%1","res":"things/cup.json"}})",
      Composable(R"("pos":{"x":0.1,"y":-2,"z":499.98})", R"({"t":8,"cln":true},{"t":1000})"),
      Composable(R"("pos":{"x":0.1,"y":-2,"z":499.98},"rot":287.5)"),
      Composable(R"("pos":{"x":0.1,"y":2,"z":499.98},"fall":true)"),
      Composable(R"("lpos":{"x":0.5,"y":-1})"),
      Composable(R"("tab":{"t":"toys","i":3})"),
      Composable(R"("gcid":{"p":{"x":1,"y":2,"z":3},"r":270.5,"i":"chamber"})"),
  };
  const std::string document = Document(JoinText(records, ","));

  EXPECT_EQ(SaveFile::ReadFromJson(document).WriteToJson(), document);
}

TEST_F(SaveRecordsTest, ASpecialPlaceWinsOverAPlainPositionIfItIsAnObject) {
  const std::string plain = R"("pos":{"x":1,"y":2,"z":3})";
  const std::string tab = plain + R"(,"tab":{"t":"toys","i":3})";

  // The tab wins over the plain position, and the chamber below wins over both.
  EXPECT_EQ(PositionIn(tab).ToRuntime(), ItemPositionRuntime(LocationInTab{{"toys"}, 3}));
  EXPECT_EQ(PositionIn(tab + R"(,"gcid":{"p":{"x":0,"y":0,"z":0},"r":0,"i":"c"})").ToRuntime(),
            ItemPositionRuntime(StaticObjectId{"c"}));
  // A tab that is no object is passed over when a plain position stands beside it; alone, it fails
  // the record, as the next test shows.
  EXPECT_EQ(PositionIn(plain + R"(,"tab":7)"), ItemPositionSaveData(Vector3(1, 2, 3)));
  // A plain position is no special place, so there is nothing to give here.
  EXPECT_EQ(PositionIn(plain).ToRuntime(), None);
  // A turn stands only beside a plain position, and a save of before turns had none.
  EXPECT_EQ(ReadRecord<SaveDataPtr>(Composable(plain + R"(,"rot":30)"))->GetSavedTurn(), Some(30.f));
  EXPECT_EQ(ReadRecord<SaveDataPtr>(Composable(tab + R"(,"rot":30)"))->GetSavedTurn(), None);
  EXPECT_EQ(ReadRecord<SaveDataPtr>(Composable(plain))->GetSavedTurn(), None);
  // So does what waits in the air to fall; a save of before that waited for nothing.
  EXPECT_TRUE(ReadRecord<SaveDataPtr>(Composable(plain + R"(,"fall":true)"))->WaitsToFall());
  EXPECT_FALSE(ReadRecord<SaveDataPtr>(Composable(tab + R"(,"fall":true)"))->WaitsToFall());
  EXPECT_FALSE(ReadRecord<SaveDataPtr>(Composable(plain))->WaitsToFall());
  // A local position has no depth in the text, and 0 is filled in.
  EXPECT_EQ(PositionIn(R"("lpos":{"x":0.5,"y":-1})").AsLocalPosition(), Vector3(0.5f, -1, 0));
}

TEST_F(SaveRecordsTest, OneBadRecordFailsTheDocument) {
  const std::string origin = R"("pos":{"x":0,"y":0,"z":0})";
  // Each differs from a sound record in one point. Two are about size: 1e39 is beyond the largest
  // float, about 3.4e38, and 4294967304 is 2^32 + 8, which would pass for the valid type 8 if it
  // were cut to 32 bits.
  const std::vector<std::string> badRecords{
      "null",
      R"({"t":55,"loc":{"t":0,"id":"a"}})",
      R"({"t":"100","loc":{"t":0,"id":"a"}})",
      R"({"t":100})",
      R"({"t":100,"loc":{"t":2,"id":"a"}})",
      R"({"t":100,"loc":{"t":1,"id":"a"}})",
      Composable(R"("tab":7)"),
      Composable(R"("tab":{"t":"toys","i":-1})"),
      Composable(R"("pos":{"x":1e39,"y":0,"z":0})"),
      Composable(origin, R"({"t":13})"),
      Composable(origin, R"({"t":8})"),
      Composable(origin, R"({"t":4294967304,"cln":true})"),
  };
  // Shows that the record around the bad properties is sound, so that the throws below come from
  // the properties.
  ASSERT_NO_THROW(SaveFile::ReadFromJson(Document(Composable(origin))));
  for (const std::string& record : badRecords) EXPECT_ANY_THROW(SaveFile::ReadFromJson(Document(record))) << record;
  EXPECT_ANY_THROW(SaveFile::ReadFromJson("{}"));
}

// A key that is no whole number in a map from numbers is said with its file, record and key, and costs only its own
// entry: the rest of the record, and of the file, is read as it was saved.
TEST_F(SaveRecordsTest, AStateWhoseKeyIsNoNumberCostsOnlyItself) {
  // Doubled braces come out of the formatting as single ones, so `entries` lands inside the braces
  // of `s`. The second record is there to show that reading goes on after the bad keys.
  const auto states = [](std::string_view entries) {
    return Document(Composable(R"("pos":{"x":0,"y":0,"z":0})", FormatText(R"({{"t":2,"s":{{{}}}}})", entries)) + "," +
                    Composable(R"("pos":{"x":1,"y":0,"z":0})"));
  };
  // The key with a blank before the 1 must not count as 1, or it would compete with the real entry
  // of that number.
  const SaveFile file = SaveFile::ReadFromJson(states(R"("x":{"i":0}," 1":{"i":0},"1":{"i":1})"), "Save_Global.dat");
  EXPECT_EQ(file.WriteToJson(), SaveFile::ReadFromJson(states(R"("1":{"i":1})")).WriteToJson());
  const std::string where = "Save_Global.dat: in the record of `lamp`, ";
  EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::StartsWith(where + R"("x" at saveDatas/0/prs/0/s/x is a key)"),
                                            testing::StartsWith(where + R"(" 1" at saveDatas/0/prs/0/s/ 1 is a key)")));
}

TEST_F(SaveRecordsTest, APlaceOutsideTheHouseIsSaidWithItsFileRecordAndKeyAndKeptAtTheHousesEdge) {
  // Each coordinate is held within its own bounds: x of 1e30 becomes 100 and z of -5000 becomes
  // -1000, while y of -2 stays. The path names the whole position, except for a local one, where
  // it names the coordinate.
  const std::tuple<std::string, std::string, ItemPositionSaveData> cases[] = {
      {R"("pos":{"x":1e30,"y":-2,"z":-5000})", R"("pos" at saveDatas/0/pos)", Vector3(100, -2, -1000)},
      {R"("gcid":{"p":{"x":1,"y":300,"z":3},"r":0,"i":"c"})", R"("p" at saveDatas/0/gcid/p)",
       GravityChamberSavePosition{{1, 100, 3}, 0, {"c"}}},
      {R"("lpos":{"x":0.5,"y":-1e30})", R"("y" at saveDatas/0/lpos/y)", NestedItemPosition{{0.5f, -100}}},
  };
  for (const auto& [keys, path, kept] : cases) {
    SCOPED_TRACE(keys);
    const SaveFile file = SaveFile::ReadFromJson(Document(Composable(keys)), "Save_Global.dat");
    EXPECT_EQ(*file.saveDatas.at(0)->GetObjectWorldPosition(), kept);
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(testing::StartsWith(FormatText("Save_Global.dat: in the record of `lamp`, {} is", path))));
  }
  SaveFile::ReadFromJson(Document(Composable(R"("pos":{"x":-100,"y":0.5,"z":999})")), "Save_Global.dat");
  EXPECT_THAT(log.TakeErrors(), testing::IsEmpty()) << "the edge is inside";
  // Read without a file name, so a place far outside is not reported.
  SaveFile::ReadFromJson(Document(Composable(R"("pos":{"x":10000,"y":10000,"z":0})")));
  EXPECT_THAT(log.TakeErrors(), testing::IsEmpty()) << "what the game makes itself, such as the default house";
}

TEST_F(SaveRecordsTest, APositionThatIsNotANumberDoesNotCostTheSave) {
  const auto record = std::make_shared<CustomInteractable::SaveData>();
  // JSON has no number for either of the first two. They come back as 0, and the sound third
  // coordinate is kept.
  record->baseSaveData.position = Vector3(std::nanf(""), kInfinity, 2);

  const SaveFile file = SaveFile::ReadFromJson(SaveFile{{record}}.WriteToJson());

  EXPECT_EQ(file.saveDatas.at(0)->GetObjectWorldPosition()->AsLocalPosition(), Vector3(0, 0, 2));
}

TEST_F(SaveRecordsTest, IdsKeepTheirTypeAndAnEmptyOneIsNone) {
  const std::string text = R"([{"t":0,"v":"a"},{"t":1,"v":"a"},null])";
  const auto ids = ReadRecord<std::vector<SavedId>>(text);

  EXPECT_THAT(ids, ElementsAre(ObjectId(SpawnableObjectId{"a"}), ObjectId(StaticObjectId{"a"}), None));
  // Equal texts under different types are different ids.
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_EQ(WriteRecord(ids), text);
  // An id without a value is none, even with the unknown type 2. The same type with a value throws
  // below.
  EXPECT_THAT(PresentIds(ReadRecord<std::vector<SavedId>>(R"([{},{"t":0,"v":""},{"t":2,"v":null}])")), ElementsAre());
  EXPECT_THROW(ReadRecord<SavedId>(R"({"t":2,"v":"a"})"), ExhaustiveMatchError);
  EXPECT_THROW(ReadRecord<SavedId>(R"({"v":"a"})"), SaveFormatError);
  // The address, a percent sign and a random UUID of version 4, in which the digit 4 and one of 8,
  // 9, a or b have fixed places.
  EXPECT_THAT(SpawnableObjectId::Generate({"things/cup.json"}).v,
              MatchesRegex("things/cup.json%[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
}

/// One of each way to add a key.
struct Sample {
  std::vector<bool> flags;
  // Stands when the text has no `n`. Writing puts it down even so, as the second case below shows.
  int count = 7;
  Option<Color> tint;
  std::vector<int> inText;

  // One function serves both directions: the fields either fill the members or are filled from
  // them, so reading and writing cannot drift apart.
  void Serialize(RecordFields& fields) {
    fields.Add("f", flags);
    fields.AddOrDefault("n", count);
    fields.AddIfSome("c", tint);
    fields.AddAsText("s", inText);
  }
};

TEST_F(SaveRecordsTest, OptionalKeysAndTextsInsideStrings) {
  // An empty second text means that the first is written back unchanged. The others show what is
  // tidied: a null inside the string becomes an empty list, a null colour is left out, and a bare
  // list is put into a string.
  const std::pair<std::string, std::string> cases[]{
      {R"({"f":[true,false],"n":1,"c":{"r":1,"g":0,"b":0.5,"a":1},"s":"[1,2]"})", ""},
      {R"({"f":[],"s":"null"})", R"({"f":[],"n":7,"s":"[]"})"},
      {R"({"f":[],"c":null,"s":[3]})", R"({"f":[],"n":7,"s":"[3]"})"},
  };
  for (const auto& [read, written] : cases) {
    EXPECT_EQ(WriteRecord(ReadRecord<Sample>(read)), written.empty() ? read : written);
  }
  // `n` and `c` may be missing, so it is the missing `s` that throws.
  EXPECT_THROW(ReadRecord<Sample>(R"({"f":[]})"), SaveFormatError);
}

/// A height that the first version saved in centimetres.
struct Height {
  float metres = 0;

  static SaveVersion version() { return {2}; }
  void Serialize(RecordFields& fields);
};

class HeightSerializer final : public SaveDataSerializer<std::pair<SaveVersion, float>, Height> {
  void Write(RecordFields& fields, Height& height) const override { fields.Add("h", height.metres); }

  // Both versions use the key `h` for different units, so the number is passed on with the version
  // that tells how to read it.
  std::pair<SaveVersion, float> GetCurrentlySerializedData(RecordFields& fields, SaveVersion version) const override {
    float number = 0;
    fields.Add("h", number);
    return {version, number};
  }

  Height MigrateToNewestVersion(std::pair<SaveVersion, float> saved) const override {
    // 150 saved under version 1 becomes 1.5; a number saved under version 2 is already in metres
    // and stays.
    return {saved.first < Height::version() ? saved.second / 100 : saved.second};
  }
};

// Defined down here because the serializer has to be a complete type before it can be created.
void Height::Serialize(RecordFields& fields) { HeightSerializer().Serialize(fields, *this); }

TEST_F(SaveRecordsTest, AVersionedRecordIsBroughtUpToDate) {
  EXPECT_EQ(WriteRecord(ReadRecord<Height>(R"({"v":1,"h":150})")), R"({"v":2,"h":1.5})");
}

TEST_F(SaveRecordsTest, ALongDocumentCanBeReadAHundredRecordsAFrame) {
  // 250 records take three frames, of 100, 100 and 50, and one more to finish. An empty document
  // takes just that last one.
  for (const auto& [count, frames] : {std::pair(0, 1), std::pair(250, 4)}) {
    const std::vector<std::string> records(count, R"({"t":100,)" + std::string(kLocation) + "}");
    Task<SaveFile> reading = SaveFile::ReadFromJsonOverFrames(Document(JoinText(records, ",")));
    Step(frames - 1);
    EXPECT_FALSE(reading.isDone());
    Step();
    const SaveFile file = reading.TakeResult();
    // Counts the records that are really there, so a slot left null would show.
    EXPECT_EQ(std::ranges::count_if(file.saveDatas, [](const SaveDataPtr& record) { return !!record; }), count);
  }
}

}  // namespace
}  // namespace Vozira
