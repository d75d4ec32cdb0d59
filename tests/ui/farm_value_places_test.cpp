// The places of the farm values that the model's stops name: the run
// dialog's box names, after the model's message, the sheet, page, button and
// field where each value is changed; every value a stop names has its place,
// or none where no field edits it; finding them changes and shows nothing.
// On a 640 x 480 screen, the smallest the program supports.
#include "ui/sheets/farm_value_places.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "farmdata/farm_file.h"
#include "farmdata/run_state.h"
#include "farmdata/warning_file.h"
#include "model/media/medium_constants.h"
#include "records/records.h"
#include "support/ui_support.h"
#include "test_support.h"
#include "ui/run_sim.h"

using namespace ui_testing;
using testing_support::ScratchFolder;

namespace {

const QString kFatal = QStringLiteral("Fatal Error: Please fix the problem before rerunning the simulation!");

const QString kHerdSheet = QStringLiteral("Animal and Facility Information");
const QString kBeefPage = kHerdSheet + QStringLiteral(" > Herd/Facilities");
const QString kDairyPage = kHerdSheet + QStringLiteral(" > Animals");
const QString kManagement = kBeefPage + QStringLiteral(" > Management options");

QString Folder(const ScratchFolder& folder) {
    return QString::fromStdString(folder.path().string()) + QLatin1Char('/');
}

std::unique_ptr<FarmRecord> ExampleFarm(const QString& name) {
    auto farm = std::make_unique<FarmRecord>();
    CNexulFarm reader;
    if (!reader.Read(std::string(FARM_EXAMPLES_DIR "/") + name.toStdString(), farm.get())) return nullptr;
    return farm;
}

std::string Member(const char* table, int row, int column) {
    return FarmMember(table, row, column);
}

}  // namespace

class FarmValuePlacesTest : public QObject {
    Q_OBJECT

private slots:
    // The example backgrounding farm run from the run dialog, its cattle
    // weaned at 250 kg and started on finishing at 240 kg (the herd's
    // stop), or its soil type 13 (the set-up's check of the codes): the
    // model's message names the values by their line, and the box goes on
    // to name the sheet, page, dialog and field of each, as the user reaches
    // them from the Input menu.
    void aStopOfTheRunNamesWhereItsValuesAreChanged_data() {
        QTest::addColumn<int>("stop");
        QTest::addColumn<QString>("message");
        QTest::newRow("no weight gained")
            << 0
            << QString::fromStdString(testing_support::ShippedMessageWording(93)) +
                   " 68 weaning weight 250, line 68 start finish weight 240\n\nTo change them: " +
                   kManagement + ", \"Weaning\"; " + kManagement + ", \"Initial finish\".";
        QTest::newRow("code outside its list")
            << 1
            << QString::fromStdString(testing_support::ShippedMessageWording(87)) +
                   " 5 column 9 soil type 13 (codes 1 to 12)\n\nTo change it: Feed and Pasture Information > "
                   "Pasture/Soil, \"Soil type\".";
    }
    void aStopOfTheRunNamesWhereItsValuesAreChanged() {
        QFETCH(int, stop);
        QFETCH(QString, message);
        ResultsAvailable = 0;
        WarningFileState = 0;
        ProfileSandbox profile;
        ScratchFolder data;
        QVERIFY(CopyExampleWeather(Folder(data)));
        QVERIFY(QFile::copy(QStringLiteral(FARM_EXAMPLES_DIR "/beef_backgrounding.frm"),
                            Folder(data) + "beef_backgrounding.frm"));
        SetProfileFolders(Folder(data), "beef_backgrounding.frm");
        ModalWatcher watcher;
        auto app = std::make_unique<CNexulApp>(QStringList{QStringLiteral("farm_emissions")});
        QVERIFY(app->InitInstance());
        QCOMPARE(watcher.messages(), QStringList{});
        CMainFrame& frame = *app->MainFrame();
        frame.m_farmRecord.RequestedYears = 1;
        if (stop == 0) {
            frame.m_farmRecord.WeaningWeight = 250.0f;
            frame.m_farmRecord.InitialFinishWeight = 240.0f;
        } else {
            frame.m_farmRecord.SoilType = 13;
        }

        CRunSim& run = *frame.RunSimDialog();
        run.show();
        run.OnInitDialog();
        run.m_determineEmissions->click();

        QCOMPARE(watcher.messages(), (QStringList{message, kFatal}));
        QCOMPARE(ResultsAvailable, 0);
        run.reject();
        frame.CloseAllWindows();
        app.reset();
    }

    // Every value that a stop of the model or of the run's set-up names, on
    // the example farms as the sheets show them: the place of the field that
    // edits it, or none where no field the user can reach edits it (a value
    // only the file sets, a field the farm disables, a breed not chosen).
    void everyValueAStopNamesHasItsPlace_data() {
        QTest::addColumn<QString>("farm");
        QTest::addColumn<int>("breed");  // 0: the farm's own
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("place");
        const struct {
            const char* farm;
            int breed;
            std::string member;
            QString place;
        } cases[] = {
            // The beef herd's checks and the backgrounding diets.
            {"beef_backgrounding.frm", 0, "WeaningWeight", kManagement + ", \"Weaning\""},
            {"beef_backgrounding.frm", 0, "InitialFinishWeight", kManagement + ", \"Initial finish\""},
            {"beef_backgrounding.frm", 0, "FinalFinishWeight", kManagement + ", \"Final finish\""},
            {"beef_cow_calf.frm", 0, "WeaningAge", kManagement + ", \"Age at weaning\""},
            {"beef_cow_calf.frm", 0, "FirstLactationPercent", kBeefPage + ", \"First lactation cows\""},
            {"beef_backgrounding.frm", 0, "BeefAssignedDiet(1,1)",
             kBeefPage + " > Specify diet, \"Forage (Background)\""},
            {"beef_backgrounding.frm", 0, "BeefAssignedDiet(2,1)",
             kBeefPage + " > Specify diet, \"Forage (Finish)\""},
            // The diet dialog opens only on a backgrounding farm.
            {"beef_cow_calf.frm", 0, "BeefAssignedDiet(1,1)", {}},
            // The breed dialog edits the column of the breed chosen.
            {"beef_cow_calf.frm", 0, Member("BeefBreedTable", Position(BeefBreedRow::MatureWeight), 7),
             kBeefPage + " > Breed, \"Mature cow shrunk body weight\""},
            {"beef_cow_calf.frm", 3, Member("BeefBreedTable", Position(BeefBreedRow::CalfBirthWeight), 3),
             kBeefPage + " > Breed, \"Calf birth weight\""},
            {"beef_cow_calf.frm", 3, Member("BeefBreedTable", Position(BeefBreedRow::MatureWeight), 7), {}},
            // The cows of a backgrounding farm that keeps none cannot be
            // edited; a cow-calf farm's can.
            {"beef_cow_calf.frm", 0, "Cows", kBeefPage + ", \"Cows\""},
            {"beef_backgrounding.frm", 0, "Cows", {}},
            // The dairy herd's checks.
            {"dairy_confined.frm", 0, Member("DairyBreedTable", Position(DairyBreedRow::MatureWeight), 2),
             kDairyPage + " > Animal characteristics, \"Mature cow body weight\""},
            {"dairy_confined.frm", 0, "FirstLactationPercent", kDairyPage + ", \"First lactation animals\""},
            {"dairy_confined.frm", 0, Member("HeiferTraits", 1, Position(Trait::BodyWeight)), {}},
            {"dairy_confined.frm", 0, Member("HeiferTraits", 2, Position(Trait::BodyWeight)), {}},
            {"dairy_confined.frm", 0, "ExtraHeiferRate", {}},
            // The silos' dimensions, from the "Silos" button of their feed.
            {"dairy_confined.frm", 0, "ForageStoreData(1,2)",
             "Feed and Pasture Information > Feeds > Silos (High quality silage), \"Width\""},
            {"dairy_confined.frm", 0, "ForageStoreData(7,3)",
             "Feed and Pasture Information > Feeds > Silos (High moisture grain), \"Height\""},
            // The lots' soil and the codes: no field edits them.
            {"dairy_confined.frm",
             0,
             Member("SoilTable", Position(SoilRow::OrganicMatter), medium::kLotSoilType),
             {}},
            {"dairy_confined.frm",
             0,
             Member("SoilTable", Position(SoilRow::Drainage), medium::kLotSoilType),
             {}},
            {"dairy_confined.frm", 0, "FarmType", {}},
            // The codes of the set-up's check, each from its list.
            {"dairy_confined.frm", 0, "SoilType",
             "Feed and Pasture Information > Pasture/Soil, \"Soil type\""},
            {"beef_cow_calf.frm", 0, "Breed", kBeefPage + ", \"Breed\""},
            {"dairy_confined.frm", 0, "CowHousing", kHerdSheet + " > Facilities, \"Cow housing\""},
            // Two silos of one dialog, told apart by their groups.
            {"dairy_confined.frm", 0, "ForageStoreType(2)",
             "Feed and Pasture Information > Feeds > Silos (High quality silage), \"Type\" in \"Silo 2\""},
            {"dairy_confined.frm", 0, "CollectionMethod2",
             "Manure Handling Information > Second system, \"Collection method\""},
            // The compost dialog opens only for a stored stack.
            {"dairy_confined.frm", 0, "StackCover", {}},
        };
        for (const auto& c : cases) {
            QTest::addRow("%s breed %d %s", c.farm, c.breed, c.member.c_str())
                << QString::fromLatin1(c.farm) << c.breed << QString::fromStdString(c.member) << c.place;
        }
    }
    void everyValueAStopNamesHasItsPlace() {
        QFETCH(QString, farm);
        QFETCH(int, breed);
        QFETCH(QString, member);
        QFETCH(QString, place);
        const std::unique_ptr<FarmRecord> record = ExampleFarm(farm);
        QVERIFY(record != nullptr);
        if (breed != 0) record->Breed = breed;
        // Each member a stop names is one the reader stores: its line is
        // what the stop's message shows.
        QVERIFY(FarmFileLineOf(member.toStdString()) > 0);
        QCOMPARE(FarmValuePlaceFinder().Place(*record, member.toStdString()), place);
    }

    // One finder asked again as the farm changes between stops names the
    // places of the farm as it is then: the breed chosen decides the column
    // that the breed dialog edits, a backgrounding farm's cows can be edited
    // only to clear them and its diet dialog opens, and the farm changed back has its
    // first places again.
    void thePlacesFollowTheFarmAsItChanges() {
        const std::unique_ptr<FarmRecord> farm = ExampleFarm(QStringLiteral("beef_cow_calf.frm"));
        QVERIFY(farm != nullptr);
        const FarmRecord original = *farm;
        const std::string breed3 = Member("BeefBreedTable", Position(BeefBreedRow::MatureWeight), 3);
        const std::string breed7 = Member("BeefBreedTable", Position(BeefBreedRow::MatureWeight), 7);
        const QString matureWeight = kBeefPage + " > Breed, \"Mature cow shrunk body weight\"";
        const QString cows = kBeefPage + ", \"Cows\"";
        const QString diet = kBeefPage + " > Specify diet, \"Forage (Background)\"";
        FarmValuePlaceFinder finder;
        QCOMPARE(finder.Place(*farm, breed7), matureWeight);
        QCOMPARE(finder.Place(*farm, breed3), QString());
        QCOMPARE(finder.Place(*farm, "Cows"), cows);
        farm->Breed = 3;
        QCOMPARE(finder.Place(*farm, breed7), QString());
        QCOMPARE(finder.Place(*farm, breed3), matureWeight);
        farm->FarmType = 4;
        QCOMPARE(finder.Place(*farm, "Cows"), cows);
        QCOMPARE(finder.Place(*farm, "BeefAssignedDiet(1,1)"), diet);
        farm->Cows = 0;
        QCOMPARE(finder.Place(*farm, "Cows"), QString());
        *farm = original;
        QCOMPARE(finder.Place(*farm, breed7), matureWeight);
        QCOMPARE(finder.Place(*farm, "Cows"), cows);
        QCOMPARE(finder.Place(*farm, "BeefAssignedDiet(1,1)"), QString());
    }

    // Finding the places builds the sheets and dialogs on a copy of the farm
    // and only loads their fields: a farm whose values the dialogs' own
    // checks would refuse (a leanness factor of 10, 95 % first-lactation
    // cows, a breed the dialog has no column for) is left as it was, no
    // message and no window comes up, and the values keep their places.
    void findingThePlacesChangesAndShowsNothing() {
        for (const char* name : {"beef_cow_calf.frm", "dairy_confined.frm"}) {
            const std::unique_ptr<FarmRecord> farm = ExampleFarm(QString::fromLatin1(name));
            QVERIFY(farm != nullptr);
            farm->BeefBreedTable(BeefBreedRow::Leanness, farm->Breed) = 10.0f;
            farm->DairyBreedTable(DairyBreedRow::MilkFat, 2) = 9.0f;
            farm->FirstLactationPercent = 95.0f;
            const QByteArray before = RecordBytes(*farm);
            MessageLog log;
            QVERIFY(!FarmValuePlaces(*farm).empty());
            QCOMPARE(FarmValuePlaceFinder().Place(*farm, "FirstLactationPercent").isEmpty(), false);
            QCOMPARE(log.messages(), QStringList{});
            QVERIFY2(RecordBytes(*farm) == before, qPrintable(ByteDifferences(RecordBytes(*farm), before)));
            for (const QWidget* window : QApplication::topLevelWidgets())
                QVERIFY2(!window->isVisible(), qPrintable(window->windowTitle()));
        }
    }
};

UI_TEST_MAIN_ON_SCREEN(FarmValuePlacesTest, 640, 480)
#include "farm_value_places_test.moc"
