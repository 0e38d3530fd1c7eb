/*
 * Checks how a locale is chosen, how texts are looked up and filled in, how labels keep up with
 * changes, and what a release strips from its texts. LocalizerTest works on two tiny tables, where
 * German lacks texts that English has, so a fallback shows. BuiltInTextsTest uses the built
 * content instead. The language, the cheats flag and LC_ALL outlast a single call, so the fixtures
 * and SystemLocale set them and clear them again.
 */
#include "game/content/localization/localizer.h"

#include <cstdlib>

#include "engine/assets/asset_bundle.h"
#include "framework/runtime/korvel_config.h"
#include "game/content/data/configuration_data.h"
#include "game/content/game_data.h"
#include "game/content/localization/localized_text.h"
#include "game/content/localization/localizer_post_processor.h"
#include "game/content/localization/runtime_localization_provider.h"
#include "game/content/story/story_data.h"
#include "game/widgets/localized_argument_tag.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::HasSubstr;
using Provider = QuillbyRuntimeLocalizationProvider;

// Sets the system's language for as long as it lives. The end unsets LC_ALL instead of restoring
// an earlier value, so an inner one also ends the setting of the one around it.
class SystemLocale {
public:
    explicit SystemLocale(const char* name) { setenv("LC_ALL", name, 1); }
    ~SystemLocale() { unsetenv("LC_ALL"); }
};

class LocalizerTest : public EngineTest {
protected:
    LocalizerTest() {
        KorvelConfig::cheats = false;
        // The templates below name these tables by their entries, English and German. German has
        // only one of the three texts.
        AssetBundle::FromEntries(
            "tables",
            {{"TextAsset", "English", {}, R"({"strings": {"A": {"hi": "Hi {who}", "tea": "Tea", "blank": " "}}})"},
             {"TextAsset", "German", {}, R"({"strings": {"A": {"hi": "Hallo {who}"}}})"}});
        AddTemplates(R"(
Localizer:
  Localizer:
    localizations:
      - {localizationFile: English}
      - {locale: {languageCode: de, localeCode: DE}, localizationFile: German}
)");
    }
    // The flag is static and would otherwise carry over into the next test.
    ~LocalizerTest() override { KorvelConfig::cheats = false; }

    // As a member it is set before the constructor's body runs, so the localizer is added with
    // British English as the system's language.
    SystemLocale m_locale{"en_GB"};
};

TEST(Localizer, MapsSystemLocales) {
    // A region without a table goes to a relative where there is one: de-AT to de-DE, zh-HK to
    // zh-TW. pt-PT gets English, not Brazilian Portuguese, in is the old code for Indonesian, and
    // an empty name means English.
    const std::pair<const char*, const char*> cases[] = {{"pt-BR", "pt-BR"}, {"pt-PT", "en-EN"}, {"zh-HK", "zh-TW"},
                                                         {"in-ID", "id-ID"}, {"de-AT", "de-DE"}, {"", "en-EN"}};
    for (const auto& [system, expected] : cases) {
        EXPECT_EQ(Localizer::GameLocaleFor(Localizer::Locale::Parse(system)), expected) << system;
    }
}

TEST_F(LocalizerTest, FallsBackOnEnglishAndMarksWhatIsMissingOnlyForDevelopers) {
    Localizer::Instance()->SetLocale("de-DE");
    // Placeholders within an argument's value are filled as well: who becomes {n}, and then n
    // becomes 7.
    EXPECT_EQ(Localizer::Localize("A/hi", {{"who", "{n}"}, {"n", 7}}), "Hallo 7");
    EXPECT_EQ(Localizer::Localize("A/tea"), "Tea");
    // Localize falls back on English, while HasLocalization answers for the current language
    // alone.
    EXPECT_FALSE(Localizer::HasLocalization("A/tea"));
    // A text of one space counts as found, whereas A is a group of texts and not a text itself.
    EXPECT_TRUE(Localizer::GetLocalization("A/blank").found);
    EXPECT_FALSE(Localizer::GetLocalization("A").found);
    EXPECT_EQ(Localizer::Localize("A/none"), "");
    KorvelConfig::cheats = true;
    EXPECT_EQ(Localizer::Localize("A/none"), "{A/none}");
}

TEST_F(LocalizerTest, LabelsFollowArgumentsTagsLocalesAndNewTables) {
    const Ref<SceneObject> view = Spawn(R"(
View:
  UIView:
  /Greeting: {LocalizedRichText: {text: A/hi, arguments: [{name: who, value: you}]}}
  /Drink: {LocalizedRichText: {}, LocalizedLabelTag: drink}
)");
    const auto greeting = Find<LocalizedRichText>("Greeting");
    EXPECT_EQ(greeting->GetText(), "Hi you");
    greeting->SetArgument("who", "Ada");
    // The text has no placeholder of this name, so the argument is refused with an error.
    greeting->SetArgument("whom", 1);
    EXPECT_THAT(TakeErrors(), ElementsAre("LocalizedText: Invalid argument name: whom"));
    view->GetComponent<UIView>()->SetTagContent("drink", "A/tea");
    // Copied after the argument was set, so the copy must carry Ada and follow later changes by
    // itself.
    const auto copy = Instantiate(greeting);

    const SystemLocale german("de_DE.UTF-8");
    // Coming back from a pause picks up the system's language, which is why LC_ALL is changed
    // first.
    Application::Current().SetPaused(true);
    Application::Current().SetPaused(false);
    // The new table brings only tea. The greeting still reads Hallo afterwards, so loading adds to
    // the German texts and does not replace them.
    Localizer::Instance()->LoadExternalLocalization(
        FromJson<Localization>(R"({"localeId": "de-DE", "strings": {"A": {"tea": "Tee"}}})"));
    EXPECT_EQ(greeting->GetText(), "Hallo Ada");
    EXPECT_EQ(copy->GetText(), "Hallo Ada");
    EXPECT_EQ(Find<Text>("Drink")->GetText(), "Tee");

    view->GetComponent<UIView>()->SetTagContent("drink", nullptr);
    // A change of language refreshes the labels; the one whose tag was cleared must stay empty and
    // not bring back its old text.
    Localizer::Instance()->NextLocale();
    EXPECT_EQ(Find<Text>("Drink")->GetText(), "");
}

// An argument given as a key follows the language as the label does; one given as it stands keeps its words.
TEST_F(LocalizerTest, AnArgumentGivenAsAKeyFollowsTheLanguage) {
    const Ref<SceneObject> view = Spawn(R"(
View:
  UIView:
  /Keyed: {size: [200, 40], LocalizedRichText: {text: A/hi, arguments: [who]}, LocalizedArgumentTag: who}
  /Plain: {size: [200, 40], LocalizedRichText: {text: A/hi, arguments: [who]}, ArgumentTag: who}
)");
    view->GetComponent<UIView>()->SetTagContent("who", "A/tea");
    const auto keyed = Find<LocalizedRichText>("Keyed"), plain = Find<LocalizedRichText>("Plain");
    EXPECT_EQ(keyed->GetText(), "Hi Tea");
    EXPECT_EQ(plain->GetText(), "Hi A/tea");

    const auto tag = Find<LocalizedArgumentTag>("Keyed");
    EXPECT_TRUE(tag->IsValid());
    const LocalizedElementMarker marker = tag->Marker();
    EXPECT_EQ(marker.key, "A/tea");
    // The marker's hash depends on the key, the text on show and the tag, and its width is that of
    // the label, 200.
    EXPECT_EQ(marker.uniquenessHash, LocalizedElementMarker::BuildUniquenessHash("A/tea", "Tea", *tag));
    EXPECT_FLOAT_EQ(marker.w, 200);

    Localizer::Instance()->SetLocale("de-DE");
    Localizer::Instance()->LoadExternalLocalization(
        FromJson<Localization>(R"({"localeId": "de-DE", "strings": {"A": {"tea": "Tee"}}})"));
    EXPECT_EQ(keyed->GetText(), "Hallo Tee");
    EXPECT_EQ(plain->GetText(), "Hallo A/tea");

    view->GetComponent<UIView>()->SetTagContent("who", nullptr);
    // Without content the argument becomes empty, and the space before it stays.
    EXPECT_EQ(keyed->GetText(), "Hallo ");
    EXPECT_FALSE(tag->IsValid());
}

TEST_F(LocalizerTest, AReleaseLosesTheTextsOfLaterCases) {
    // The chapters pair n with who by position: Ada is in 1 and 2, Bo only in 3, and each has a
    // pier of its own. The release ends at chapter 2, with secret reports only up to chapter 1.
    AddTemplates(R"(
Release:
  class: GameData
  progressionConfig: {chapterOrder: [1, 2, 3]}
  excelImporter: {currentReleaseMaxChapter: 2, currentReleaseMaxSecretReport: 1}
Case$n: {each: {n: [1, 2, 3], who: [Ada, Ada, Bo]}, class: ChapterData, quests: [{characterId: $who, locationId: Pier$n}]}
)");
    Json strings = Json::Parse(R"({
        "CHAPTERS": {"Chapters": {"1": {"Secrets": "s"}, "3": {"name": "n"},
            "2": {"name": "n", "Secrets": "s", "Items": {"002_001": "i", "002_901": "i"}, "Tutorials": {"CUT_002_9": "t"}}}},
        "CHARACTERS": {"Characters": {"Ada": "a", "Bo": "b"}}, "LOCATIONS": {"Locations": {"Pier3": "p"}}})");
    const GameData& release = *Assets::Require<GameData>("Release");
    const auto chapters = Assets::LoadAll<StoryData>("Case");
    // Chapter 3 goes entirely. Chapter 2 loses its Secrets, item 002_901 and cutscene text
    // CUT_002_9, while chapter 1 keeps its Secrets.
    LocalizerPostProcessor::RemoveChaptersAndSecrets(strings, release);
    LocalizerPostProcessor::RemoveCharacters(strings, release, chapters, {});
    LocalizerPostProcessor::RemoveLocations(strings, release, chapters, {});
    // Groups left without entries disappear too: Tutorials, and the whole of LOCATIONS once Pier3
    // is gone. Parsing and dumping the expected text takes its layout out of the comparison.
    EXPECT_EQ(strings.Dump(), Json::Parse(R"({
        "CHAPTERS": {"Chapters": {"1": {"Secrets": "s"}, "2": {"name": "n", "Items": {"002_001": "i"}}}},
        "CHARACTERS": {"Characters": {"Ada": "a"}}})")
                                  .Dump());
}

class BuiltInTextsTest : public EngineTest {
protected:
    BuiltInTextsTest() : EngineTest(Content::Built) {}
};

TEST_F(BuiltInTextsTest, ComeUpInEnglishWhateverTheSystemSpeaks) {
    for (const char* name : {"C", "de_DE.UTF-8", "ja_JP"}) {
        const SystemLocale locale(name);
        // The restart comes after LC_ALL is set, so the game starts up under that language. It
        // also forgets the chapter loaded in the round before, as the next check needs.
        Restart();
        // Until a chapter's own texts are loaded its name comes from the short list of titles;
        // afterwards the key points into the chapter itself.
        EXPECT_EQ(ChapterData::GetLocalizationName(1), "CHAPTERS/ChapterTitles/1") << name;
        Provider::TryLoadChapterLocalization(1);
        EXPECT_EQ(ChapterData::GetLocalizationName(1), "CHAPTERS/Chapters/1/name") << name;
        EXPECT_EQ(Localizer::Localize("CONSUMABLES/Coins/name"), "Coins") << name;
    }
}

TEST_F(BuiltInTextsTest, RequestsForAChapterShareOneLoad) {
    std::vector<bool> answers;
    const Callback<bool> note = [&](bool isLoaded) { answers.push_back(isLoaded); };
    // Each request gets its own answer, in the order asked: chapter 99 fails with a single error,
    // and both requests for chapter 1 succeed.
    for (const int chapter : {99, 1, 1}) Provider::TryLoadChapterLocalizationAsync(chapter, note);
    Step(3);
    EXPECT_THAT(answers, ElementsAre(false, true, true));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Chapter 99 localization not found")));
}

}  // namespace
}  // namespace quillby::test
