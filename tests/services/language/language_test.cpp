/*
 * Checks the reading of translation tables, the lookup of keys in the device's language and the
 * labels that show the result. The fixture writes a small table, a test adds its own tables and
 * sets the device language, and only then does it start the manager, which reads both as it
 * starts. Labels are built from JSON and take their own text as the key. The last tests need no
 * manager: they run the content checks over the same files.
 */
#include "engine/ui/text.h"
#include "services/language/csv_reader.h"
#include "services/language/localized_text.h"
#include "services/language/register.h"
#include "services/language/translations_rule.h"
#include "support/ui_test.h"

namespace Brimvale {
namespace {

using enum SystemLanguage;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(CsvReader, ReadsItsDialect) {
  // A space after a comma belongs to the field, and a blank line is a row with one empty field,
  // though a break at the very end adds no row. Inside quotes a comma and a break are text, \r\n
  // becomes \n and a doubled quote becomes one. What follows the closing quote joins the same
  // field, so the fourth case gives two fields, not three.
  const std::pair<std::string_view, std::vector<CSVReader::Row>> cases[] = {
      {"", {}},
      {"a, b\r\nя,ž", {{"a", " b"}, {"я", "ž"}}},
      {"a,\n\nb\n", {{"a", ""}, {""}, {"b"}}},
      {"\"a,\r\n\"\"b\"c,d", {{"a,\n\"bc", "d"}}},
      {"a\n\"\"", {{"a"}, {""}}},
  };
  for (const auto& [text, rows] : cases) EXPECT_EQ(CSVReader::ParseFromString(text), rows) << text;
}

TEST(LanguageTables, TheHashRunsOverUtf16Units) {
  EXPECT_EQ(LanguageTables::KeyHash("German", "Title"), 3865673097u);
  // The lantern is one code point but two UTF-16 units and four UTF-8 bytes, so this key tells a
  // hash over units from one over bytes or code points.
  EXPECT_EQ(LanguageTables::KeyHash("Russian", "я🏮"), 1555109447u);
}

class LanguageTest : public UiTest {
 protected:
  LanguageTest() {
    RegisterLanguage(types());
    // The gaps are used below: "No" has an empty Russian text and no Norwegian one, and the third
    // entry has no key at all.
    AddTable("a.json", R"({"Languages": [{"Key": "Yes", "English": "Yes!", "Russian": "Да", "Norwegian": "Ja"},
                                         {"Key": "No", "English": "No!", "Russian": ""}, {"English": "Lost"}]})");
  }

  void AddTable(const std::string& name, std::string text) { AddFile("resources/Language/" + name, std::move(text)); }
  LanguageManager& StartManager() { return Entity::Create("Language").AddComponent<LanguageManager>(); }

  static std::string LabelJson(std::string_view key) {
    // Doubled braces are how fmt writes a single one. The key goes in unescaped, so it must hold
    // no quote or backslash.
    return fmt::format(R"({{"components": {{"Text": {{"text": "{}"}}, "LocalizedText": {{}}}}}})", key);
  }
  Text& Label(std::string_view key) { return Build(LabelJson(key)).RequireComponent<Text>(); }

  static std::string FullEntry(std::string_view key, std::string_view text) {
    std::string entry = fmt::format(R"({{"Key": "{}")", key);
    for (const SystemLanguage language : kSupportedLanguages) entry += FormatText(R"(, "{}": "{}")", language, text);
    return entry + "}";
  }
};

TEST_F(LanguageTest, AChangeRewritesEveryLabelAtOnceAndEnglishStandsIn) {
  platform.SetLanguage("nb");
  LanguageManager& manager = StartManager();
  const Text &shown = Label("Yes"), &hidden = Label("Yes"), &untranslated = Label("No"), &unknown = Label("Foo");
  EXPECT_EQ(shown.text(), "Ja");
  // A label that is not active must still follow the change, or it would show the old language
  // when it comes back.
  hidden.entity().SetActive(false);

  manager.ChangeLanguage(Russian, false);
  EXPECT_THAT((std::array{shown.text(), hidden.text(), untranslated.text(), unknown.text()}),
              ElementsAre("Да", "Да", "No!", "???Foo"));
  shown.entity().RequireComponent<LocalizedText>().ReTranslateWithKey("No");
  EXPECT_EQ(shown.text(), "No!");
}

TEST_F(LanguageTest, BrokenTablesAreLoggedAndTheRestStillLoads) {
  AddTable("b.json", R"({"Languages": [{"Key": "Yes", "English")");
  // The blank line is a row without a second field and ends the reading of this table with an
  // error. The row before it stays, so "Yes" is "Tak", while "Nie" after it is never taken and
  // "No" falls back to English.
  AddTable("c.csv", "Key,Polish\nYes,Tak\n\nNo,Nie");
  platform.SetLanguage("pl");
  LanguageManager& manager = StartManager();
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre("Could not load a language file: b ", "Could not load a language file: c "));
  EXPECT_EQ(manager.GetTextValue("Yes").text, "Tak");
  EXPECT_EQ(manager.GetTextValue("No").text, "No!");

  EXPECT_FALSE(manager.Load_JsonFile("[1]", false));
  // With true the text is percent-decoded first: %7B and %7d become braces, %C5%BE becomes ž and +
  // a space. The last % has no two hex digits after it and stays as it is. The 3 in the list is
  // passed over without failing the table.
  EXPECT_TRUE(manager.Load_JsonFile(R"(%7B"Languages":[3,{"Key":"Maybe","English":"%C5%BE+5%"}]%7d)", true));
  EXPECT_EQ(manager.GetTextValue("Maybe").text, "ž 5%");
}

TEST_F(LanguageTest, AnOutsideTableAddsKeysButChangesNoneOfTheAppsOwn) {
  platform.SetLanguage("ru");
  LanguageManager& manager = StartManager();
  // "No" has only English of its own: a Russian text from outside must not stand in for it either.
  EXPECT_TRUE(manager.Load_JsonFile(R"({"Languages": [{"Key": "Yes", "Russian": "Нет"}, {"Key": "No", "Russian": "Да"},
    {"Key": "Promo", "English": "Boats", "Russian": "Лодки"}]})",
                                    false));
  EXPECT_EQ(manager.GetTextValue("Yes").text, "Да");
  EXPECT_EQ(manager.GetTextValue("No").text, "No!");
  EXPECT_EQ(manager.GetTextValue("Promo").text, "Лодки");
  // A key that came from outside may be changed from outside again; only the app's own keys are
  // fixed.
  EXPECT_TRUE(manager.Load_JsonFile(R"({"Languages": [{"Key": "Promo", "Russian": "Байдарки"}]})", false));
  EXPECT_EQ(manager.GetTextValue("Promo").text, "Байдарки");
}

TEST_F(LanguageTest, WithoutAManagerLabelsWaitOneFrame) {
  Text& plain = Entity::Create("Plain").AddComponent<Text>();
  LocalizedString yes("Yes");
  yes.Apply(plain, " 1");
  const Text& tooEarly = Label("Yes");
  // No manager turns up in these frames, so the key itself is shown with its suffix, and the wait
  // is over for good: the label made here still reads "Yes" at the end, after a manager has
  // started.
  Step(2);
  EXPECT_EQ(plain.text(), "Yes 1");
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Translation for key `Yes` couldn't be set"));

  yes.Apply(plain, " 2");
  const Text& justInTime = Label("Yes");
  // The manager comes after the request but before the next frame, so the waiting texts still get
  // their translation.
  StartManager();
  Step(2);
  EXPECT_THAT((std::array{plain.text(), justInTime.text(), tooEarly.text()}), ElementsAre("Yes! 2", "Yes!", "Yes"));
}

TEST_F(LanguageTest, OnlyAKeyWithoutEnglishFailsValidation) {
  AddFile("good.json", LabelJson("No"));
  AddFile("bad.json", LabelJson("Foo"));
  // "No" lacks several languages and passes, since English can stand in for them.
  EXPECT_THAT(content().Check("good.json"), testing::IsEmpty());
  EXPECT_THAT(content().Check("bad.json"), ElementsAre(HasSubstr("Translation for key `Foo` not found")));
}

TEST_F(LanguageTest, TheContentCheckFindsGapsCollisionsAndMissingGlyphs) {
  const auto check = [&](const std::string& entries) {
    // Writing a.json again replaces the fixture's table, so each check sees only the entries it
    // was given.
    AddTable("a.json", R"({"Languages": [)" + entries + "]}");
    return TranslationsRule().Check(content());
  };
  const auto has = [](const char* words) { return testing::Contains(HasSubstr(words)); };
  EXPECT_THAT(check(FullEntry("Yes", "نعم Да ž ı")), testing::IsEmpty());
  EXPECT_THAT(check(R"({"Key": "Yes", "English": "Yes"})"),
              testing::AllOf(testing::SizeIs(13), has("`Yes` has no Danish")));
  EXPECT_THAT(check(FullEntry("Yes", "是")), has("U+662F"));
  // These two keys are chosen because their hashes collide. Changing either one needs another
  // colliding pair.
  EXPECT_THAT(check(FullEntry("a_3", "1") + "," + FullEntry("b_P", "2")), has("has the same hash as `a_3`"));
  EXPECT_THAT(check("{"), has("is no JSON or CSV table"));
}

}  // namespace
}  // namespace Brimvale
