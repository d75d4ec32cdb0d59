// Model messages: lookup in the message file, fatal and warning outcomes, the
// warning file, a missing or unusable message file, and the shipped file.
#include "farmdata/model_messages.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "farmdata/warning_file.h"
#include "test_support.h"

namespace {

using testing_support::MessageRecorder;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

// A message file of our own. Message 5 is there twice (the first counts),
// line "1  13" is too short to reach the text column, the line of message 50
// is longer than a piece, and the last line has no numbers, so it keeps kind
// 0 of the line before it.
std::string TestMessageFile() {
    const std::string longLine = "1  50 " + std::string(200, 'x') + "\n";
    return "0  43 Fatal forty-three\n"
           "1  40 Group warning\n"
           "1   5 First five\n"
           "0   5 Second five\n"
           "1  13\n" +
           longLine +
           "0  61 Fatal sixty-one\n"
           "plain trailing text line\n";
}

// Runs each test in a scratch folder that is also the program folder, with
// an open warning file.
class ModelMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedProgDir_ = platform::ProgDir();
        platform::SetProgDir(folder_.path().string());
        WriteFile(folder_.file(kMessageFileName), TestMessageFile());
        ResetModelMessageState();
        OpenWarnings();
    }
    void TearDown() override {
        CloseWarnings();
        platform::SetProgDir(savedProgDir_);
        ResetModelMessageState();
    }

    void OpenWarnings() {
        WarningFile = std::fopen(kWarningFileName, "w");
        ASSERT_NE(WarningFile, nullptr);
        WarningFileState = kWarningFileOpened;
    }
    void CloseWarnings() {
        WriteHeldWarnings();
        if (WarningFile != nullptr) std::fclose(WarningFile);
        WarningFile = nullptr;
        WarningFileState = 0;
    }
    // The warning file's contents so far, with the warnings held for the
    // year.
    std::string Warnings() {
        WriteHeldWarnings();
        std::fflush(WarningFile);
        return ReadFile(kWarningFileName);
    }

    ScratchFolder folder_;
    MessageRecorder boxes_;

private:
    std::string savedProgDir_;
};

struct LookupCase {
    const char* name;
    int number;
    int value;
    int year;
    std::string text;
    std::optional<std::string> box;  // a fatal message shows this box
    std::string warning;             // else this line is appended
};

TEST_F(ModelMessageTest, LooksTheNumberUpAndActsOnItsKind) {
    const std::vector<LookupCase> cases = {
        {"fatal kind shows the text and a blank", 43, 0, 0, " ", "Fatal forty-three ", ""},
        {"warning with value and year", 40, 3, 2, " ", std::nullopt, "Year 2: Group warning 3 \n"},
        {"a value of 0 is left out", 40, 0, 7, " ", std::nullopt, "Year 7: Group warning \n"},
        {"negative value", 40, -2, 1, " ", std::nullopt, "Year 1: Group warning -2 \n"},
        {"the first of two lines counts", 5, 0, 1, " ", std::nullopt, "Year 1: First five \n"},
        {"a caller text that starts with a letter", 40, 0, 3, "cow group", std::nullopt,
         "Year 3: Group warning cow group\n"},
        {"only 27 characters of it", 40, 4, 3, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", std::nullopt,
         "Year 3: Group warning 4 ABCDEFGHIJKLMNOPQRSTUVWXYZ0\n"},
        {"the same text after a blank adds nothing", 40, 4, 3, " ABCDEFGHIJKLMNOPQRSTUVWXYZ", std::nullopt,
         "Year 3: Group warning 4 \n"},
        {"an empty caller text", 40, 0, 3, "", std::nullopt, "Year 3: Group warning \n"},
        {"a line too short for a text", 13, 0, 4, " ", std::nullopt, "Year 4:  \n"},
        {"a long line keeps its first 198 characters", 50, 0, 0, " ", std::nullopt,
         "Year 0: " + std::string(192, 'x') + " \n"},
        // No line carries 77: the last line decides, with its own text from
        // the seventh character and the kind of the numbered line before it,
        // without value or caller text.
        {"no match uses the last line", 77, 9, 1, "caller", "trailing text line", ""},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        const std::string before = Warnings();
        if (c.box) {
            EXPECT_THROW(ReportModelMessage(c.number, c.value, c.year, c.text), CUserException);
            ASSERT_EQ(boxes_.messages().size(), 1u);
            EXPECT_EQ(boxes_.messages()[0], *c.box);
            EXPECT_EQ(Warnings(), before);
        } else {
            ReportModelMessage(c.number, c.value, c.year, c.text);
            EXPECT_TRUE(boxes_.messages().empty());
            EXPECT_EQ(Warnings(), before + c.warning);
            EXPECT_EQ(WarningFileState, kWarningWritten);
        }
    }
}

TEST_F(ModelMessageTest, ModelMessagePassesItsArgumentsOn) {
    ModelMessage(40, 3, 2, " ", 1);
    ModelMessage(40, 0, 2, "ration", 6);
    ModelMessage(40, 0, 2, nullptr, 0);
    EXPECT_EQ(Warnings(), "Year 2: Group warning 3 \nYear 2: Group warning ration\nYear 2: Group warning \n");
    EXPECT_THROW(ModelMessage(43, 0, 0, " ", 1), CUserException);
    EXPECT_EQ(boxes_.messages(), std::vector<std::string>{"Fatal forty-three "});
}

TEST_F(ModelMessageTest, AWarningWhileTheWarningFileIsClosedLeavesNoTrace) {
    CloseWarnings();
    WarningFileState = kWarningFileOpened;
    ReportModelMessage(40, 3, 2, " ");
    EXPECT_EQ(WarningFileState, kWarningFileOpened);
    EXPECT_TRUE(boxes_.messages().empty());
}

TEST_F(ModelMessageTest, ReadsACrlfMessageFileWithoutCarriageReturns) {
    WriteFile(kMessageFileName, "1  40 Group warning\r\n1  41 Row warning\r\n");
    ReportModelMessage(41, 6, 1, " ");
    ReportModelMessage(99, 6, 1, " ");
    EXPECT_EQ(Warnings(), "Year 1: Row warning 6 \nYear 1: Row warning\n");
}

TEST_F(ModelMessageTest, UnnumberedFirstLinesNeverMatch) {
    WriteFile(kMessageFileName, "Messages of the model\n\n0   0 Zero is fatal\n");
    EXPECT_THROW(ReportModelMessage(0, 0, 0, " "), CUserException);
    EXPECT_EQ(boxes_.messages(), std::vector<std::string>{"Zero is fatal "});
}

// A message file that is missing, empty or without a single numbered line
// cannot say what a message is: the run goes on, one message box a run says
// so, and every such message leaves a line in the warning file.
TEST_F(ModelMessageTest, AnUnusableMessageFileStillLeavesATrace) {
    const std::string path = folder_.file(kMessageFileName).string();
    struct Case {
        const char* name;
        std::optional<std::string> contents;  // none: no file
        const char* problem;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "not found"},
        {"empty", "", "holds no messages"},
        {"no numbered line", "Messages\nof the model\n", "holds no messages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        if (c.contents) WriteFile(path, *c.contents);
        ResetModelMessageState();
        boxes_.clear();
        CloseWarnings();
        OpenWarnings();

        ReportModelMessage(2, 0, 0, "");  // would have been fatal
        ReportModelMessage(40, 3, 2, " ");
        EXPECT_EQ(boxes_.messages(), std::vector<std::string>{"Message File: " + path + " " + c.problem +
                                                              ".\nModel message 2 could not be shown."});
        EXPECT_EQ(Warnings(), "Year 0: Model message 2 (value 0): message file " + path + " " + c.problem +
                                  "\nYear 2: Model message 40 (value 3): message file " + path + " " +
                                  c.problem + "\n");
        EXPECT_EQ(WarningFileState, kWarningWritten);
    }
}

// A message file that is a device, a FIFO or a folder is never read (/dev/zero
// would never end, a FIFO would block the run): it is said like a missing
// file, and every message leaves its line in the warning file.
TEST_F(ModelMessageTest, AMessageFileThatIsNoRegularFileIsNeverRead) {
    const std::string path = folder_.file(kMessageFileName).string();
    const std::string problem = path + " is not a regular file";
    const std::function<void()> makers[] = {
        [&] { std::filesystem::create_symlink("/dev/zero", path); },
        [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
        [&] { std::filesystem::create_directory(path); },
    };
    for (const auto& make : makers) {
        std::filesystem::remove(path);
        make();
        ResetModelMessageState();
        boxes_.clear();
        CloseWarnings();
        OpenWarnings();
        const std::optional<std::string> seen = testing_support::TextFromChild(
            [this] {
                ReportModelMessage(2, 0, 0, "");
                ReportModelMessage(40, 3, 2, " ");
                std::string text;
                for (const std::string& box : boxes_.messages()) text += box + "\n";
                return text + Warnings();
            },
            1);
        ASSERT_TRUE(seen.has_value()) << "reading the message file " << path << " does not end";
        EXPECT_EQ(*seen, "Message File: " + problem + ".\nModel message 2 could not be shown.\n" +
                             "Year 0: Model message 2 (value 0): message file " + problem +
                             "\nYear 2: Model message 40 (value 3): message file " + problem + "\n");
    }
}

// A farm value the model cannot simulate: the message names the line, what
// the value is and the value; without a readable message file the message
// box says so, and the run still stops.
TEST_F(ModelMessageTest, AFarmValueTheModelCannotTakeStopsTheRunEvenWithoutAMessageFile) {
    WriteFile(folder_.file(kMessageFileName), "0  82 The farm type cannot be simulated: line\n");
    EXPECT_THROW(StopForFarmValue(82, "FarmType", "farm type", 8), CUserException);
    EXPECT_EQ(boxes_.messages(),
              std::vector<std::string>{"The farm type cannot be simulated: line 5 farm type 8"});

    std::filesystem::remove(folder_.file(kMessageFileName));
    ResetModelMessageState();
    EXPECT_THROW(StopForFarmValue(83, "BeefBreedTable(3,1)", "birth weight", -999.5), CUserException);
    ASSERT_EQ(boxes_.messages().size(), 2u);
    EXPECT_NE(boxes_.messages()[1].find("Model message 83 could not be shown"), std::string::npos);
    EXPECT_NE(Warnings().find("Model message 83 (value 64)"), std::string::npos);
}

// A stop that names farm values names where each is changed when the
// application has a namer: one paragraph after the message, each place
// once, none for a value it cannot place. Without a namer the box is the
// message alone, byte for byte; the warning file never takes the paragraph.
TEST_F(ModelMessageTest, AStopNamesWhereItsValuesAreChangedWhenANamerIsInstalled) {
    WriteFile(folder_.file(kMessageFileName),
              "0  93 No weight gained: line\n"
              "0  87 A code is outside its list: line\n"
              "1  85 Only a warning: line\n");
    const auto stops = [] {
        EXPECT_THROW(StopForFarmValues(93, "WeaningWeight", "weaning weight", 250, "InitialFinishWeight",
                                       "start finish weight", 240),
                     CUserException);
        EXPECT_THROW(StopForFarmValues(93, "WeaningWeight", "weaning weight", 250, "FinalFinishWeight",
                                       "final finish weight", 240),
                     CUserException);
        EXPECT_THROW(StopForFarmValue(93, "FarmType", "farm type", 8), CUserException);
        EXPECT_THROW(StopForFarmPlace(87, "SoilType", "column 9 soil type 13 (codes 1 to 12)"),
                     CUserException);
    };
    stops();
    const std::vector<std::string> alone = boxes_.messages();
    ASSERT_EQ(alone, (std::vector<std::string>{
                         "No weight gained: line 68 weaning weight 250, line 68 start finish weight 240",
                         "No weight gained: line 68 weaning weight 250, line 68 final finish weight 240",
                         "No weight gained: line 5 farm type 8",
                         "A code is outside its list: line 5 column 9 soil type 13 (codes 1 to 12)"}));

    // The final finish weight shares its field with the start finish weight
    // here, so that a place named twice shows once; the farm type has none.
    std::vector<std::string> asked;
    const FarmValueNamer previous = SetFarmValueNamer([&asked](std::string_view member) -> std::string {
        asked.emplace_back(member);
        if (member == "WeaningWeight") return "Herd > Management, \"Weaning\"";
        if (member == "InitialFinishWeight" || member == "FinalFinishWeight")
            return "Herd > Management, \"Finish\"";
        if (member == "SoilType") return "Feeds > Pasture/Soil, \"Soil type\"";
        return {};
    });
    EXPECT_FALSE(previous);
    stops();
    EXPECT_THROW(StopForFarmValues(93, "InitialFinishWeight", "start finish weight", 250, "FinalFinishWeight",
                                   "final finish weight", 240),
                 CUserException);
    // A warning goes to the warning file as it always did.
    EXPECT_THROW(StopForFarmValue(85, "ForageStoreData(1,2)", "silo width", -1), CUserException);
    const std::vector<std::string> named(boxes_.messages().begin() + 4, boxes_.messages().end());
    EXPECT_EQ(named, (std::vector<std::string>{
                         alone[0] + "\n\nTo change them: Herd > Management, \"Weaning\"; Herd > Management, "
                                    "\"Finish\".",
                         alone[1] + "\n\nTo change them: Herd > Management, \"Weaning\"; Herd > Management, "
                                    "\"Finish\".",
                         alone[2], alone[3] + "\n\nTo change it: Feeds > Pasture/Soil, \"Soil type\".",
                         "No weight gained: line 68 start finish weight 250, line 68 final finish weight 240"
                         "\n\nTo change it: Herd > Management, \"Finish\"."}));
    EXPECT_EQ(Warnings(), "Year 0: Only a warning: line 39 silo width -1\n");
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "ForageStoreData(1,2)"), 0);

    SetFarmValueNamer({});
    stops();
    EXPECT_EQ(std::vector<std::string>(boxes_.messages().end() - 4, boxes_.messages().end()), alone);
}

// A warning repeated within a year is written once, where it first came,
// with the number of times it came; a warning that came once reads as
// before. Writing the held warnings starts a new year.
TEST_F(ModelMessageTest, AWarningRepeatedInAYearIsWrittenOnceWithItsCount) {
    for (int day = 1; day <= 365; ++day) {
        ReportModelMessage(40, 3, 2, " ");
        if (day == 100) ReportModelMessage(40, 0, 2, "silage");
        ModelMessage(40, 4, 2, " ", 1);
    }
    ReportModelMessage(5, 0, 0, " ");
    EXPECT_EQ(WarningFileState, kWarningWritten);
    EXPECT_EQ(Warnings(),
              "Year 2: Group warning 3 (365 times)\n"
              "Year 2: Group warning 4 (365 times)\n"
              "Year 2: Group warning silage\n"
              "Year 0: First five \n");

    ReportModelMessage(40, 3, 3, " ");
    ReportModelMessage(40, 3, 3, " ");
    EXPECT_EQ(Warnings().substr(Warnings().find("Year 3")), "Year 3: Group warning 3 (2 times)\n");
}

// However many different warnings a year brings, the file holds a bounded
// number of lines: the kinds beyond the first ones are only counted.
TEST_F(ModelMessageTest, ManyKindsOfWarningsInAYearKeepTheFileSmall) {
    for (int repeat = 0; repeat < 5; ++repeat) {
        for (int group = 1; group <= 20000; ++group) ReportModelMessage(40, group, 1, " ");
    }
    const std::string warnings = Warnings();
    EXPECT_LT(warnings.size(), 20000u);
    EXPECT_EQ(warnings.rfind("Year 1: Group warning 1 (5 times)\n", 0), 0u);
    EXPECT_NE(warnings.find("Year 1: Group warning 200 (5 times)\n"), std::string::npos);
    EXPECT_EQ(warnings.find("Group warning 201 "), std::string::npos);
    EXPECT_NE(warnings.find("Year 1: 99000 more warnings came that are not listed"), std::string::npos);
}

// A farm value in a message reads back as the number the record holds,
// whole: no exponent, no rounding to six digits, no cut text.
TEST_F(ModelMessageTest, AFarmValueIsQuotedWhole) {
    const struct {
        double value;
        const char* text;
    } values[] = {
        {1234567.0, "1234567"},
        {99999999.0, "99999999"},
        {-1234567.0, "-1234567"},
        {123456.75, "123456.75"},
        {0.1f, "0.1"},
        {0.0, "0"},
        {-0.0001f, "-0.0001"},
        {1e-7f, "0.0000001"},
        {600.0f, "600"},
    };
    for (const auto& v : values) EXPECT_EQ(FarmValueText(v.value), v.text) << v.text;

    WriteFile(folder_.file(kMessageFileName), "0  84 A share is outside what the herd takes: line\n");
    EXPECT_THROW(StopForFarmValue(84, "FirstLactationPercent", "first-lactation %", 1234567.0f),
                 CUserException);
    EXPECT_THROW(StopForFarmValues(84, "BeefBreedTable(3,1)", "birth weight", 123456.75,
                                   "BeefBreedTable(1,1)", "mature weight", 0.0001f),
                 CUserException);
    // A text that carries a value reaches the message whole through
    // ModelMessage when its length is given.
    const std::string code = "application method -12345678";
    EXPECT_THROW(ModelMessage(84, 0, 1, code.c_str(), static_cast<int>(code.size())), CUserException);
    EXPECT_EQ(
        boxes_.messages(),
        (std::vector<std::string>{
            "A share is outside what the herd takes: line 50 first-lactation % 1234567",
            "A share is outside what the herd takes: line 64 birth weight 123456.75, line 62 mature weight "
            "0.0001",
            "A share is outside what the herd takes: line application method -12345678"}));
}

// The stops of the message file that ships with the program, each line read
// whole, as the file holds it: the number and the text.
std::vector<std::pair<int, std::string>> ShippedStops() {
    std::vector<std::pair<int, std::string>> stops;
    std::istringstream file(ReadFile(std::filesystem::path(FARM_EXAMPLES_DIR) / kMessageFileName));
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        int kind = 0;
        int number = 0;
        if (std::sscanf(line.c_str(), "%d %d", &kind, &number) != 2 || kind != 0 || line.size() <= 6) continue;
        stops.emplace_back(number, line.substr(6));
    }
    return stops;
}

// The message file that ships with the program: message 2 stops the run,
// every other message in use is a warning with a text of its own, a number
// it does not know falls to its last line, a warning, and every stop it
// holds shows its whole text.
TEST_F(ModelMessageTest, TheShippedMessageFileKnowsEveryMessageInUse) {
    platform::SetProgDir(FARM_EXAMPLES_DIR);
    EXPECT_THROW(ReportModelMessage(2, 0, 0, ""), CUserException);
    ASSERT_EQ(boxes_.messages().size(), 1u);
    EXPECT_NE(boxes_.messages()[0].find("eather file"), std::string::npos);

    ReportModelMessage(12345, 0, 0, " ");
    const std::string unknown = Warnings();
    EXPECT_EQ(unknown.rfind("Year 0: ", 0), 0u);
    EXPECT_NE(unknown.find("not in the message file"), std::string::npos);

    std::vector<std::string> texts;
    for (const int number : {40, 41, 42, 43, 44, 45, 46, 68, 72, 73, 74}) {
        SCOPED_TRACE(number);
        const std::string before = Warnings();
        ReportModelMessage(number, 0, 1, " ");
        const std::string line = Warnings().substr(before.size());
        EXPECT_EQ(line.rfind("Year 1: ", 0), 0u) << line;
        EXPECT_EQ(line.find("not in the message file"), std::string::npos) << line;
        for (const std::string& other : texts) EXPECT_NE(line, other);
        texts.push_back(line);
    }
    EXPECT_EQ(boxes_.messages().size(), 1u);

    // Every stop the file holds, each line read whole: the box shows its
    // whole text, then the value and the caller's text. A line longer than
    // the pieces the file is read in (198 characters) would show cut, its
    // value spliced into the middle of its text. A stop that carries values
    // ends by naming where they are, its line ("...: line") or its year
    // ("...: year"); one without (the weather file's) is a whole sentence.
    const std::vector<std::pair<int, std::string>> stops = ShippedStops();
    ASSERT_FALSE(stops.empty());
    for (const auto& [number, text] : stops) {
        SCOPED_TRACE(number);
        const auto endsWith = [&text](std::string_view end) {
            return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
        };
        EXPECT_TRUE(endsWith(": line") || endsWith(": year") || endsWith("."))
            << "the stop's text ends naming neither its line nor its year: " << text;
        const std::size_t before = boxes_.messages().size();
        EXPECT_THROW(ReportModelMessage(number, 7, 0, "what 1"), CUserException);
        ASSERT_EQ(boxes_.messages().size(), before + 1);
        const std::string& box = boxes_.messages().back();
        EXPECT_EQ(box.rfind(text + " 7 what 1", 0), 0u)
            << "the box shows the stop's text cut (" << text.size() + 6 << " characters on its line): " << box;
        for (std::size_t k = 1; k < before; ++k) EXPECT_NE(box, boxes_.messages()[k]);
    }
}

}  // namespace
