/*
 * Runs the content build on small sets of game sources and checks the errors it reports for texts,
 * levels, sounds, and names used in C++ code. GameStepsTest keeps sources, code and output side by
 * side in a temporary folder; a test writes files, calls Build for the list of errors, and may
 * read the results through ServedFiles. Tests often build several times in the same folder, so
 * files from an earlier step stay in place until they are overwritten.
 */
#include <gmock/gmock.h>

#include <regex>

#include "tests/support/folders.h"
#include "tools/pack/commands.h"
#include "tools/pack/core/content_build.h"

namespace quillby::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Builds sources that hold only what a test puts there.
class GameStepsTest : public testing::Test {
protected:
    // Every test has at least an empty sound folder, including those that add no sounds.
    GameStepsTest() { create_directories(Source("sound")); }

    Path Source(const Path& file) const { return m_folder / "source" / file; }

    // Copies from the real content, so the level tests depend on what those files hold at present.
    void CopyFromGame(const Path& file, const Path& as) {
        WriteFile(Source(as), ReadFile(SourceFolder() / "content" / file));
    }

    // What the levels are checked against.
    void CopyRuleData() {
        for (const char* file : {"config/rules.json", "config/economy.json", "config/core.json", "config/bots.json"})
            CopyFromGame(file, file);
    }

    std::vector<std::string> Build() {
        pack::ContentBuild build(Source(""), m_folder / "output");
        build.Run();
        return build.Errors();
    }

    // Maps bare file names to contents, without folders, so two files of one name would leave a
    // single entry. It returns copies, which lets a test hold on to the state before the next
    // build.
    std::map<std::string, std::string> ServedFiles() const {
        std::map<std::string, std::string> files;
        for (const Path& file : ListFiles(m_folder / "output/Served/assets")) files[file.filename()] = ReadFile(file);
        return files;
    }

    TemporaryFolder m_folder;
};

TEST_F(GameStepsTest, TextsAreSplitByChapterAndTheirFaultsAreNamed) {
    // Giving A/one in both files is accepted as long as the wording is the same. The chapter 7
    // name goes to that chapter's own file and is kept out of the general one.
    WriteFile(Source("texts/en/a.yaml"), "A/one: One\nCHAPTERS/Chapters/7/name: Seven\n");
    WriteFile(Source("texts/en/b.yaml"), "A/one: One\n");
    EXPECT_THAT(Build(), IsEmpty());
    EXPECT_THAT(ServedFiles().at("localization_chapter7_en-EN.json"), HasSubstr("Seven"));
    EXPECT_THAT(ServedFiles().at("localization_en-EN.json"), testing::Not(HasSubstr("Seven")));

    // Each line has its own fault: other wording than in a.yaml, a text at A where A/one already
    // lies below it, a text below the text A/one, and {count} without quotes, which YAML reads as
    // a map.
    WriteFile(Source("texts/en/b.yaml"), "A/one: Uno\nA: Group\nA/one/more: Below\nB: {count}\n");
    WriteFile(Source("templates/label.yaml"), "Label: {LocalizedRichText: A/two}\n");
    EXPECT_THAT(Build(),
                ElementsAre(HasSubstr("b.yaml:1: A/one is worded otherwise"), HasSubstr("b.yaml:2"),
                            HasSubstr("b.yaml:3"), HasSubstr("b.yaml:4"), HasSubstr("no text named \"A/two\"")));
}

TEST_F(GameStepsTest, AnEditedLevelChangesOnlyItsPack) {
    CopyRuleData();
    // Copies of one level under 21 numbers, enough to fill more than one pack: number 121 ends up
    // in SagaPack2.
    for (int number = 101; number <= 121; ++number)
        CopyFromGame("levels/saga/001.json", fmt::format("levels/saga/{}.json", number));
    Build();
    const auto before = ServedFiles();

    CopyFromGame("levels/saga/002.json", "levels/saga/121.json");
    Build();
    // The zips are compared byte for byte, so a pack with no edited level has to come out
    // identical.
    EXPECT_EQ(ServedFiles().at("SagaPack1.zip"), before.at("SagaPack1.zip"));
    EXPECT_NE(ServedFiles().at("SagaPack2.zip"), before.at("SagaPack2.zip"));

    WriteFile(Source("levels/saga/121.json"), R"({"width": 3})");
    EXPECT_THAT(Build(), Contains(HasSubstr("121.json")));

    // A difficulty that is none of the known ones is refused, by the file's name, on a lesson level and after them.
    for (const std::string number : {"101", "121"}) {
        // Puts a good level back at 121, which still holds the broken one in the first round. In
        // the second round 101 remains faulty, which does no harm as Contains allows further
        // errors.
        CopyFromGame("levels/saga/001.json", "levels/saga/121.json");
        const std::string level = ReadFile(SourceFolder() / "content/levels/saga/001.json");
        WriteFile(Source("levels/saga/" + number + ".json"),
                  std::regex_replace(level, std::regex(R"("difficulty": -?\d+)"), R"("difficulty": 9)"));
        EXPECT_THAT(Build(), Contains(HasSubstr(number + ".json: the level's difficulty 9 is none we know")));
    }
}

// Each reads as a level, and fails as the board is laid out or the level starts: the build refuses it, by its name.
TEST_F(GameStepsTest, ALevelThatTheRulesCannotStartFailsTheBuild) {
    CopyRuleData();
    const std::string level = ReadFile(SourceFolder() / "content/levels/saga/001.json");
    // Each case edits a good level by a regular expression. In the default grammar a dot does not
    // match a line break, so the objectives pattern relies on the list standing on one line of the
    // file.
    const struct {
        const char* fault;
        const char* pattern;
        const char* replacement;
        const char* error;
    } cases[] = {
        {"belt over a hole", R"("number": 1,)", R"("number": 1, "conveyorBelts": [{"flowTiles": [{"x": 0, "y": 0}]}],)",
         "Conveyor belt flow includes a non-existent cell"},
        {"random group out of range", R"("MatchableRandomNonMatching", "tileGroup": 0)",
         R"("MatchableRandomGroup1", "tileGroup": 3)", "Invalid random matchable group tile group"},
        {"None in a stack", R"(\{"type": "MatchableBlue", "tileGroup": 0\})",
         R"({"type": "MatchableBlue", "tileGroup": 0}, {"type": "None"})", "Invalid new tile type"},
        {"goal that counts nothing", R"("objectives": \[.*\])",
         R"("objectives": [{"type": "Dust", "autoCount": true}])", "Every objective is met before the first move"},
    };
    for (const auto& [fault, pattern, replacement, error] : cases) {
        const std::string faulty = std::regex_replace(level, std::regex(pattern), replacement);
        // A pattern that no longer matches would leave the level as it was, and the build would
        // then be tested with no fault in it.
        ASSERT_NE(faulty, level) << fault;
        WriteFile(Source("levels/saga/007.json"), faulty);
        EXPECT_THAT(Build(), Contains(HasSubstr(std::string("007.json: ") + error))) << fault;
    }
    // The unedited level builds under the same name, so the errors above come from the edits and
    // not from the file's number or place.
    CopyFromGame("levels/saga/001.json", "levels/saga/007.json");
    EXPECT_THAT(Build(), testing::Not(Contains(HasSubstr("007.json"))));
}

TEST_F(GameStepsTest, ASoundThatIsPostedButNotMadeFailsTheBuild) {
    WriteFile(Source("sound/effects.yaml"), "sfx/ui/ui_select: pop C5\n");
    WriteFile(Source("templates/button.yaml"), "Button: {ButtonAudio: {pointerDownAudioEvent: sfx/ui/ui_select}}\n");
    // The code lies in a game folder beside the sources, and the build finds it there although it
    // is given only the source and output folders.
    WriteFile(m_folder / "game/popup.cpp",
              "void Open() { AudioWrapper::Instance()->PostEvent(\"sfx/ui/ui_select\"); }\n");
    EXPECT_THAT(Build(), IsEmpty());

    // Both the template and the code now ask for sounds that nobody makes. ui_select is still made
    // but no longer used, and that is no error.
    WriteFile(Source("templates/button.yaml"), "Button: {ButtonAudio: {pointerDownAudioEvent: sfx/ui/ui_press}}\n");
    WriteFile(m_folder / "game/popup.cpp",
              "void Open() {\n    AudioWrapper::Instance()->PostEvent(\"mirlo/runtime/stingers/stinger_gone\");\n}\n");
    EXPECT_THAT(Build(),
                ElementsAre(HasSubstr("button.yaml:1: there is no sound 'sfx/ui/ui_press'"),
                            HasSubstr("popup.cpp:2: there is no sound 'mirlo/runtime/stingers/stinger_gone'")));
}

TEST_F(GameStepsTest, NamesThatCodeGivesViewsMustExist) {
    WriteFile(Source("templates/view.yaml"), "Note: {MessagePopup: , /Title: {LabelTag: title}}\n");
    // The base class is declared here because the code below uses names from both classes. The
    // "flow" given to MessagePopup also serves the GetContent call in NoteBase.
    WriteFile(m_folder / "game/note.h", "class MessagePopup : public NoteBase {\n};\n");
    WriteFile(m_folder / "game/note.cpp",
              "void MessagePopup::Show(Ref<UIView> other) {\n"
              "    SetTagContent(\"title\", 1);\n"
              "    SetTagContent(\"titel\", 1);\n"
              "    other->SetTagContent(\"anything\", 1);\n"
              "    RunCallback(\"OnDone\");\n"
              "    RunCallback(\"OnDnoe\");\n"
              "    // SetTagContent(\"inAComment\", 1);\n"
              "}\n"
              "void NoteBase::Fill() {\n"
              "    this->SetTagContent(\"nope\", 1);\n"
              "    auto flow = GetContent<std::shared_ptr<Flow>>(\"flow\");\n"
              "}\n"
              "void Caller::Open() { PopupHost::Show<MessagePopup>({{\"OnDone\", done}, {\"flow\", flow}}); }\n");
    // Three faults are expected and no more. The call on another object, the one in a comment and
    // the callback that Caller passes to Show are all left alone, while this-> counts as the
    // class's own call.
    EXPECT_THAT(Build(), ElementsAre(HasSubstr("note.cpp:3: no template of MessagePopup has a tag \"titel\""),
                                     HasSubstr("note.cpp:6: nothing gives the callback \"OnDnoe\""),
                                     HasSubstr("note.cpp:10: no template of NoteBase has a tag \"nope\"")));
}

TEST_F(GameStepsTest, AnEditOfTheCodeAloneChecksItsNamesAgain) {
    WriteFile(Source("templates/view.yaml"), "Note: {MessagePopup: , /Title: {LabelTag: title}}\n");
    WriteFile(m_folder / "game/note.h", "class MessagePopup {};\n");
    const auto show = [&](std::string_view tag) {
        // The doubled braces are how fmt writes a single one.
        WriteFile(m_folder / "game/note.cpp",
                  fmt::format("void MessagePopup::Show() {{ SetTagContent(\"{}\", 1); }}\n", tag));
    };
    show("title");
    // The first build has to succeed, or the 1 below could come from some other fault. Between the
    // two only the code changes, so a build that skips unchanged content must still check the
    // names again.
    ASSERT_EQ(pack::BuildContent(Source(""), m_folder / "output"), 0);
    show("titel");
    EXPECT_EQ(pack::BuildContent(Source(""), m_folder / "output"), 1);
}

TEST_F(GameStepsTest, ALogLinesPrefixMustNameWhatTheCodeDefines) {
    // One word before a colon, a dash or a double colon counts as a prefix, as does a name in
    // brackets, and NetworkStatus passes because this code defines it. "Three in a row:" has
    // several words and "Ping to" no separator, so neither is a prefix.
    WriteFile(m_folder / "game/network.cpp",
              "void NetworkStatus::Ping() {\n"
              "    Log::Info(\"Ping to {} timed out\", address);\n"
              "    Log::Info(\"[InternetErrorState] Pinging {}\", address);\n"
              "    Log::Info(\"[NetworkStatus] Pinging {}\", address);\n"
              "    Log::Warning(\"NetworkStatus :: Ping :: done\");\n"
              "    Log::Error(\"Saved: {}\", path);\n"
              "    Log::Error(\"{}: {}\", path, problem);\n"
              "    Log::Info(\"Downloading - {}\", name);\n"
              "    // Log::Info(\"[InAComment] ...\");\n"
              "    Log::Info(\"Three in a row: {}\", count);\n"
              "}\n");
    EXPECT_THAT(Build(), ElementsAre(HasSubstr("network.cpp:3: the log line opens with \"InternetErrorState\""),
                                     HasSubstr("network.cpp:6: the log line opens with \"Saved\""),
                                     HasSubstr("network.cpp:7: the log line opens with \"{}\""),
                                     HasSubstr("network.cpp:8: the log line opens with \"Downloading\"")));
}

}  // namespace
}  // namespace quillby::test
