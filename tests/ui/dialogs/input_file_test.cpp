// The input selection dialog through "&Select Input Files": a farm that reads
// or fails, a weather file from the farm's folder or another, OK or Cancel,
// against the live record (byte for byte), the data folder and the farm
// type; the herd counts; the command reachable when the start-up farm's
// weather file is missing.
#include "ui/dialogs/input_file.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <deque>
#include <memory>

#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "farmdata/weather_file.h"
#include "support/ui_support.h"
#include "test_support.h"
#include "ui/file_names.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
#include "ui/profile.h"

using namespace ui_testing;
using testing_support::ScratchFolder;

namespace {

QString Folder(const ScratchFolder& folder) {
    return QString::fromStdString(folder.path().string()) + QLatin1Char('/');
}

bool SameBytes(const FarmRecord& a, const FarmRecord& b) {
    return std::memcmp(&a, &b, sizeof(FarmRecord)) == 0;
}

bool CopyExample(const QString& name, const QString& folder, const QString& as = {}) {
    const QString target = folder + (as.isEmpty() ? name : as);
    QFile::remove(target);
    return QFile::copy(QStringLiteral(FARM_EXAMPLES_DIR "/") + name, target);
}

}  // namespace

class InputFileTest : public QObject {
    Q_OBJECT

private slots:
    // The application starts on the example dairy farm in a data folder of
    // its own. Another folder holds a beef farm, a farm file that cannot be
    // read and a southern weather file; a third holds a stray weather file.
    void init() {
        ResultsAvailable = 0;
        SouthernHemisphere = 0;
        m_profile = std::make_unique<ProfileSandbox>();
        m_data = std::make_unique<ScratchFolder>();
        m_other = std::make_unique<ScratchFolder>(false);
        m_stray = std::make_unique<ScratchFolder>(false);
        QVERIFY(CopyExampleWeather(Folder(*m_data)));
        QVERIFY(CopyExample("southern_pasture.wth", Folder(*m_data)));
        QVERIFY(CopyExample("dairy_confined.frm", Folder(*m_data)));
        QVERIFY(CopyExample("beef_cow_calf.frm", Folder(*m_other)));
        QVERIFY(CopyExampleWeather(Folder(*m_other)));
        QVERIFY(CopyExample("southern_pasture.wth", Folder(*m_other)));
        QFile broken(Folder(*m_other) + "broken.frm");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("NEXUL FARM INPUT FILE\nnot a farm\n");
        broken.close();
        QVERIFY(CopyExampleWeather(Folder(*m_stray), "stray.wth"));
        SetProfileFolders(Folder(*m_data), "dairy_confined.frm");
        m_watcher = std::make_unique<ModalWatcher>();
        m_app = std::make_unique<CNexulApp>(QStringList{QStringLiteral("farm_emissions")});
        QVERIFY(m_app->InitInstance());
        QCOMPARE(FarmLoaded, 1);
        m_previousChooser = SetFileChooser([this](const FileRequest&) {
            if (m_chosen.empty()) return QString();
            const QString path = m_chosen.front();
            m_chosen.pop_front();
            // The chooser makes the chosen file's folder current.
            QDir::setCurrent(FolderOf(path));
            return path;
        });
    }
    void cleanup() {
        SetFileChooser(m_previousChooser);
        m_app.reset();
        m_watcher.reset();
        m_stray.reset();
        m_other.reset();
        m_data.reset();
        m_profile.reset();
        SouthernHemisphere = 0;
    }

    void selection_data() {
        QTest::addColumn<bool>("farmReads");
        QTest::addColumn<bool>("weatherBesideFarm");
        QTest::addColumn<bool>("ok");
        for (const bool reads : {true, false})
            for (const bool beside : {true, false})
                for (const bool ok : {true, false})
                    QTest::addRow("%s farm, weather %s, %s", reads ? "read" : "failed",
                                  beside ? "beside it" : "elsewhere", ok ? "OK" : "Cancel")
                        << reads << beside << ok;
    }
    void selection() {
        QFETCH(bool, farmReads);
        QFETCH(bool, weatherBesideFarm);
        QFETCH(bool, ok);
        CMainFrame& frame = *m_app->MainFrame();
        const auto before = std::make_unique<FarmRecord>(frame.m_farmRecord);
        const QString dataFolder = frame.GetDataDir();
        const QString current = QDir::currentPath();
        QCOMPARE(frame.FarmType(), 2);
        QCOMPARE(frame.ToolBarResource(), 128);

        // The farm: the beef farm, or the unreadable file (the dialog keeps
        // the live farm, whose folder is the data folder).
        const QString farmFolder = farmReads ? Folder(*m_other) : dataFolder;
        m_chosen.push_back(Folder(*m_other) + (farmReads ? "beef_cow_calf.frm" : "broken.frm"));
        m_chosen.push_back(weatherBesideFarm ? farmFolder + "southern_pasture.wth"
                                             : Folder(*m_stray) + "stray.wth");
        bool okEnabled = false;
        QString weatherShown;
        m_watcher->onNextDialog([&](QWidget* dialog) {
            auto* input = qobject_cast<CInpFile*>(dialog);
            QVERIFY(input != nullptr);
            QTimer::singleShot(0, input, [&, input] {
                input->m_farmButton->click();
                input->m_locationButton->click();
                okEnabled = input->m_ok->isEnabled();
                weatherShown = input->m_weatherNameEdit->text();
                (ok ? input->m_ok : input->m_cancel)->click();
            });
        });
        m_watcher->clear();
        // A weather file elsewhere is not copied beside the farm.
        if (!farmReads) m_watcher->answerNext(QMessageBox::Ok);
        if (!weatherBesideFarm) m_watcher->answerNext(QMessageBox::No);
        frame.Action(Command::SelectInputFiles)->trigger();

        // The messages of a failed read and of a weather file elsewhere.
        QStringList expected;
        if (!farmReads) expected << QString();
        if (!weatherBesideFarm)
            expected << WeatherOfOtherFolderQuestion(Folder(*m_stray) + "stray.wth", farmFolder);
        QCOMPARE(m_watcher->messages().size(), expected.size());
        if (!weatherBesideFarm) {
            QCOMPARE(m_watcher->messages().last(), expected.last());
            QVERIFY(!QFileInfo::exists(farmFolder + "stray.wth"));
        }
        QVERIFY(okEnabled);  // a farm was read, or the live farm is kept
        if (weatherBesideFarm) QCOMPARE(weatherShown, QStringLiteral("southern_pasture.wth"));

        const FarmRecord& live = frame.m_farmRecord;
        if (!ok) {
            QVERIFY(SameBytes(live, *before));
            QCOMPARE(frame.GetDataDir(), dataFolder);
            QCOMPARE(QDir::currentPath(), current);
            QCOMPARE(frame.FarmType(), 2);
            QCOMPARE(FarmFileName, std::string("dairy_confined.frm"));
            QCOMPARE(SouthernHemisphere, 0);
            return;
        }
        // OK: the working copy is the live farm; its folder is the data folder.
        auto expectedFarm = std::make_unique<FarmRecord>(*before);
        if (farmReads) {
            CNexulFarm reader;
            QVERIFY(reader.Read((Folder(*m_other) + "beef_cow_calf.frm").toStdString(), expectedFarm.get()));
        }
        if (weatherBesideFarm) CopyText(expectedFarm->WeatherFileName, "southern_pasture.wth");
        QVERIFY(SameBytes(live, *expectedFarm));
        QCOMPARE(frame.GetDataDir(), farmFolder);
        QCOMPARE(QDir::currentPath() + "/", farmFolder);
        QCOMPARE(frame.FarmType(), farmReads ? 3 : 2);
        QCOMPARE(frame.ToolBarResource(), farmReads ? 130 : 128);
        QCOMPARE(FarmFileName, std::string(farmReads ? "beef_cow_calf.frm" : "dairy_confined.frm"));
        QCOMPARE(SouthernHemisphere, weatherBesideFarm ? 1 : 0);
        QCOMPARE(FarmLoaded, 1);
        // The next start-up opens the chosen farm.
        frame.SaveProfile();
        FlushProfile();
        QCOMPARE(GetProfileString("VELK Simulation", "DataDir"), farmFolder);
        QCOMPARE(GetProfileString("VELK Simulation", "FarmFile"),
                 QString::fromLatin1(farmReads ? "beef_cow_calf.frm" : "dairy_confined.frm"));
    }

    // "OK" with another farm asks first when the farm in use has changed since
    // it was read: Save writes the changes into its file, Discard lets them
    // go, Cancel keeps the dialog open and the farm in use as it is. Another
    // weather file for the farm in use replaces nothing and asks nothing.
    void okAsksAboutAChangedFarm_data() {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("otherFarm");  // else another weather file
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("saved");
        QTest::newRow("unchanged") << false << true << int(QMessageBox::NoButton) << true << false;
        QTest::newRow("save") << true << true << int(QMessageBox::Save) << true << true;
        QTest::newRow("discard") << true << true << int(QMessageBox::Discard) << true << false;
        QTest::newRow("stay") << true << true << int(QMessageBox::Cancel) << false << false;
        QTest::newRow("weather only") << true << false << int(QMessageBox::NoButton) << true << false;
    }
    void okAsksAboutAChangedFarm() {
        QFETCH(bool, changed);
        QFETCH(bool, otherFarm);
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        QFETCH(bool, saved);
        CMainFrame& frame = *m_app->MainFrame();
        const QString farmFile = Folder(*m_data) + "dairy_confined.frm";
        const int cows = frame.m_farmRecord.Cows;
        if (changed) frame.m_farmRecord.Cows = cows + 7;
        QCOMPARE(frame.FarmChanged(), changed);
        m_chosen.push_back(otherFarm ? Folder(*m_other) + "beef_cow_calf.frm"
                                     : Folder(*m_data) + "southern_pasture.wth");
        if (answer != QMessageBox::NoButton) m_watcher->answerNext(QMessageBox::StandardButton(answer));
        bool stayed = false;
        m_watcher->onNextDialog([&](QWidget* dialog) {
            auto* input = qobject_cast<CInpFile*>(dialog);
            QVERIFY(input != nullptr);
            QTimer::singleShot(0, input, [&, input] {
                (otherFarm ? input->m_farmButton : input->m_locationButton)->click();
                input->m_ok->click();
                stayed = input->isVisible();
                if (stayed) input->m_cancel->click();
            });
        });
        m_watcher->clear();
        frame.Action(Command::SelectInputFiles)->trigger();

        QStringList messages;
        if (answer != QMessageBox::NoButton)
            messages << "Save changes to the farm file " + farmFile + "?";
        if (saved) messages << "Farm File: dairy_confined.frm written successfully!";
        QCOMPARE(m_watcher->messages(), messages);
        QCOMPARE(stayed, !replaced);
        auto onDisk = std::make_unique<FarmRecord>();
        CNexulFarm reader;
        QVERIFY(reader.Read(farmFile.toStdString(), onDisk.get()));
        QCOMPARE(onDisk->Cows, saved ? cows + 7 : cows);
        QCOMPARE(frame.FarmType(), replaced && otherFarm ? 3 : 2);
        if (!(replaced && otherFarm)) QCOMPARE(frame.m_farmRecord.Cows, changed ? cows + 7 : cows);
        // A farm just read is unchanged; the farm kept keeps its changes.
        QCOMPARE(frame.FarmChanged(), changed && !(replaced && otherFarm));
    }

    // The herd counts: six places and a blank; a crop farm shows 0; a
    // backgrounding farm, which keeps no cows or heifers, its stocker and
    // finishing cattle.
    void herdCounts_data() {
        QTest::addColumn<int>("farmType");
        QTest::addColumn<QStringList>("shown");  // label, count, label, count
        const QStringList cowsAndHeifers{"Number of cows", "   100 ", "Number of replacement heifers", "    55 "};
        QTest::newRow("dairy") << 2 << cowsAndHeifers;
        QTest::newRow("cow-calf") << 3 << cowsAndHeifers;
        QTest::newRow("backgrounding") << 4
                                       << QStringList{"Number of stocker cattle", "   400 ",
                                                      "Number of finishing cattle", "   350 "};
        QTest::newRow("crop") << 1
                              << QStringList{"Number of cows", "       0 ", "Number of replacement heifers",
                                             "       0 "};
    }
    void herdCounts() {
        QFETCH(int, farmType);
        QFETCH(QStringList, shown);
        QCOMPARE(HerdCountText(100, false), QStringLiteral("   100 "));
        QCOMPARE(HerdCountText(30 + 25, false), QStringLiteral("    55 "));
        QCOMPARE(HerdCountText(100, true), QStringLiteral("       0 "));
        CMainFrame& frame = *m_app->MainFrame();
        frame.m_farmRecord.FarmType = farmType;
        frame.m_farmRecord.Cows = 100;
        frame.m_farmRecord.OlderHeifers = 30;
        frame.m_farmRecord.YoungHeifers = 25;
        frame.m_farmRecord.Stockers = 400;
        frame.m_farmRecord.FinishingCattle = 350;
        CInpFile dialog(&frame.m_farmRecord, &frame);
        QCOMPARE((QStringList{dialog.m_cowsLabel->text(), dialog.m_cows->text(), dialog.m_heifersLabel->text(),
                              dialog.m_heifers->text()}),
                 shown);
        QCOMPARE(dialog.m_farmNameEdit->text(), Folder(*m_data) + "dairy_confined.frm");
        QCOMPARE(dialog.m_weatherNameEdit->text(), QStringLiteral("dairy_region.wth"));
        QCOMPARE(dialog.m_farmTypeIndex, farmType - 1);
    }

    // A farm of the same name in another folder: the farm field and the save
    // question name each file with its folder, so the two are told apart.
    void sameNameInAnotherFolder() {
        CMainFrame& frame = *m_app->MainFrame();
        QVERIFY(CopyExample("dairy_confined.frm", Folder(*m_other)));
        const QString inUse = Folder(*m_data) + "dairy_confined.frm";
        const QString other = Folder(*m_other) + "dairy_confined.frm";
        frame.m_farmRecord.Cows += 1;
        m_chosen.push_back(other);
        m_watcher->answerNext(QMessageBox::Discard);
        QStringList shown;
        m_watcher->onNextDialog([&](QWidget* dialog) {
            auto* input = qobject_cast<CInpFile*>(dialog);
            QVERIFY(input != nullptr);
            QTimer::singleShot(0, input, [&, input] {
                shown << input->m_farmNameEdit->text();
                input->m_farmButton->click();
                shown << input->m_farmNameEdit->text();
                input->m_ok->click();
            });
        });
        m_watcher->clear();
        frame.Action(Command::SelectInputFiles)->trigger();
        QCOMPARE(shown, (QStringList{inUse, other}));
        QCOMPARE(m_watcher->messages(), QStringList{"Save changes to the farm file " + inUse + "?"});
        QCOMPARE(FarmFileName, std::string("dairy_confined.frm"));

        // The farm now in use is the other folder's.
        frame.m_farmRecord.Cows += 1;
        m_watcher->answerNext(QMessageBox::Cancel);
        m_watcher->clear();
        QVERIFY(!frame.QuerySaveFarm());
        QCOMPARE(m_watcher->messages(), QStringList{"Save changes to the farm file " + other + "?"});
        m_watcher->answerNext(QMessageBox::Discard);
    }

    // A weather name of 40 characters is refused as the run dialog refuses
    // it, naming the file and the field's button.
    void longWeatherNameRefused() {
        const QString name = QString(36, QLatin1Char('w')) + ".wth";
        QVERIFY(CopyExampleWeather(Folder(*m_data), name));
        CMainFrame& frame = *m_app->MainFrame();
        const auto before = std::make_unique<FarmRecord>(frame.m_farmRecord);
        CInpFile dialog(&frame.m_farmRecord, &frame);
        m_chosen.push_back(Folder(*m_data) + name);
        m_watcher->clear();
        dialog.m_locationButton->click();
        QCOMPARE(m_watcher->messages(), QStringList{"Location: the weather file name \"" + name +
                                                    "\" is 40 characters long. Enter no more than 39 "
                                                    "characters."});
        QCOMPARE(dialog.m_weatherNameEdit->text(), QStringLiteral("dairy_region.wth"));
        dialog.m_ok->click();
        QVERIFY(SameBytes(frame.m_farmRecord, *before));
    }

    // "Location" refuses what the weather reader refuses, with the reader's
    // message, in the farm's folder or in another: the dialog keeps its
    // weather file, asks nothing and copies nothing.
    void locationRefusesWhatTheReaderRefuses_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("besideFarm");
        QTest::addColumn<QString>("problem");
        const QString noYear = QStringLiteral(" holds no whole year; please select another weather file.");
        QTest::newRow("a farm file, elsewhere") << "beef_cow_calf.frm" << false << noYear;
        QTest::newRow("a farm file, beside the farm") << "dairy_confined.frm" << true << noYear;
        QTest::newRow("an empty file, elsewhere") << "empty.wth" << false << noYear;
    }
    void locationRefusesWhatTheReaderRefuses() {
        QFETCH(QString, name);
        QFETCH(bool, besideFarm);
        QFETCH(QString, problem);
        testing_support::WriteFile(m_other->file("empty.wth"), "");
        const QString path = (besideFarm ? Folder(*m_data) : Folder(*m_other)) + name;
        CMainFrame& frame = *m_app->MainFrame();
        const auto before = std::make_unique<FarmRecord>(frame.m_farmRecord);
        const QStringList dataFiles = QDir(Folder(*m_data)).entryList(QDir::Files);
        CInpFile dialog(&frame.m_farmRecord, &frame);
        m_chosen.push_back(path);
        m_watcher->clear();
        dialog.m_locationButton->click();
        QCOMPARE(m_watcher->messages(), QStringList{"The weather file " + path + problem});
        QCOMPARE(dialog.m_weatherNameEdit->text(), QStringLiteral("dairy_region.wth"));
        dialog.m_ok->click();
        QVERIFY(SameBytes(frame.m_farmRecord, *before));
        QCOMPARE(QDir(Folder(*m_data)).entryList(QDir::Files), dataFiles);
    }

    // Enter closes the dialog without storing.
    void enterStoresNothing() {
        CMainFrame& frame = *m_app->MainFrame();
        CInpFile dialog(&frame.m_farmRecord, &frame);
        dialog.show();
        m_chosen.push_back(Folder(*m_other) + "beef_cow_calf.frm");
        dialog.m_farmButton->click();
        QTest::keyClick(&dialog, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.m_stored, 0);
        QCOMPARE(frame.m_farmRecord.FarmType, 2);
    }

    // A start-up farm whose weather file is missing stays loaded, and the
    // input selection is at hand with OK enabled, so that another weather
    // file can be chosen for it: one of another folder is copied beside the
    // farm, never over a different file of its name without asking.
    void missingWeatherAtStartUpLeavesAWayOut() {
        m_app.reset();
        QVERIFY(QFile::remove(Folder(*m_data) + "dairy_region.wth"));
        m_watcher->clear();
        m_app = std::make_unique<CNexulApp>(QStringList{QStringLiteral("farm_emissions")});
        QVERIFY(m_app->InitInstance());
        CMainFrame& frame = *m_app->MainFrame();
        QCOMPARE(FarmLoaded, 1);
        QCOMPARE(m_watcher->messages(), QStringList{WeatherMissingMessage("dairy_region.wth", Folder(*m_data),
                                                                          TestProgramFolder())});
        frame.UpdateCommandUI();
        QVERIFY(frame.Action(Command::Calculate)->isEnabled());
        QVERIFY(frame.Action(Command::SelectInputFiles)->isEnabled());

        // The weather file of another folder: copied into the farm's folder
        // by OK, and not by a choice that is cancelled.
        const QString stray = Folder(*m_stray) + "stray.wth";
        const QString copied = Folder(*m_data) + "stray.wth";
        auto chooseStray = [&](CInpFile& dialog, QMessageBox::StandardButton answer) {
            m_chosen.push_back(stray);
            m_watcher->clear();
            if (answer != QMessageBox::NoButton) m_watcher->answerNext(answer);
            dialog.m_locationButton->click();
            return m_watcher->messages();
        };
        {
            CInpFile dialog(&frame.m_farmRecord, &frame);
            QCOMPARE(chooseStray(dialog, QMessageBox::Yes),
                     QStringList{WeatherOfOtherFolderQuestion(stray, Folder(*m_data))});
            QCOMPARE(dialog.m_weatherNameEdit->text(), QStringLiteral("stray.wth"));
            QVERIFY(!QFileInfo::exists(copied));
            dialog.m_cancel->click();
            QVERIFY(!QFileInfo::exists(copied));
        }
        {
            CInpFile dialog(&frame.m_farmRecord, &frame);
            chooseStray(dialog, QMessageBox::Yes);
            dialog.m_ok->click();
            QCOMPARE(dialog.m_stored, 1);
            QCOMPARE(testing_support::ReadFile(m_data->file("stray.wth")),
                     testing_support::ReadFile(m_stray->file("stray.wth")));
        }
        // Chosen again, the same bytes are there: used without a question.
        // A different file of that name: replaced only when the user agrees,
        // and only by OK.
        {
            CInpFile dialog(&frame.m_farmRecord, &frame);
            QCOMPARE(chooseStray(dialog, QMessageBox::NoButton), QStringList{});
            QVERIFY(QFile::remove(stray));
            QVERIFY(CopyExample("southern_pasture.wth", Folder(*m_stray), "stray.wth"));
            const std::string before = testing_support::ReadFile(m_data->file("stray.wth"));
            for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
                CopyText(dialog.m_pWork->WeatherFileName, "dairy_region.wth");
                QCOMPARE(chooseStray(dialog, answer), QStringList{ReplaceWeatherQuestion(stray, Folder(*m_data))});
                const bool taken = answer == QMessageBox::Yes;
                QCOMPARE(QString::fromStdString(std::string(FieldText(dialog.m_pWork->WeatherFileName))),
                         taken ? QStringLiteral("stray.wth") : QStringLiteral("dairy_region.wth"));
                QCOMPARE(testing_support::ReadFile(m_data->file("stray.wth")), before);
            }
            dialog.reject();
            QCOMPARE(testing_support::ReadFile(m_data->file("stray.wth")), before);
        }
        {
            CInpFile dialog(&frame.m_farmRecord, &frame);
            chooseStray(dialog, QMessageBox::Yes);
            dialog.m_ok->click();
            QCOMPARE(testing_support::ReadFile(m_data->file("stray.wth")),
                     testing_support::ReadFile(m_stray->file("stray.wth")));
        }

        m_chosen.push_back(Folder(*m_data) + "southern_pasture.wth");
        m_watcher->onNextDialog([](QWidget* dialog) {
            auto* input = qobject_cast<CInpFile*>(dialog);
            QVERIFY(input != nullptr);
            QTimer::singleShot(0, input, [input] {
                QVERIFY(input->m_ok->isEnabled());
                input->m_locationButton->click();
                input->m_ok->click();
            });
        });
        frame.Action(Command::SelectInputFiles)->trigger();
        QCOMPARE(FarmLoaded, 1);
        QCOMPARE(QString::fromStdString(std::string(FieldText(frame.m_farmRecord.WeatherFileName))),
                 QStringLiteral("southern_pasture.wth"));
        frame.UpdateCommandUI();
        QVERIFY(frame.Action(Command::Calculate)->isEnabled());
    }

    // With no farm at all, the dialog's OK waits for a farm that reads.
    void okWaitsForAFarm() {
        m_app.reset();
        QVERIFY(QFile::remove(Folder(*m_data) + "dairy_confined.frm"));
        m_app = std::make_unique<CNexulApp>(QStringList{QStringLiteral("farm_emissions")});
        QVERIFY(m_app->InitInstance());
        CMainFrame& frame = *m_app->MainFrame();
        QCOMPARE(FarmLoaded, 0);
        CInpFile dialog(&frame.m_farmRecord, &frame);
        QVERIFY(!dialog.m_ok->isEnabled());
        // No herd counts are made up for a farm that is not there.
        QCOMPARE(dialog.m_cows->text(), QStringLiteral("no farm loaded"));
        QCOMPARE(dialog.m_heifers->text(), QStringLiteral("no farm loaded"));
        m_chosen.push_back(Folder(*m_other) + "broken.frm");
        dialog.m_farmButton->click();
        QVERIFY(!dialog.m_ok->isEnabled());
        m_chosen.push_back(Folder(*m_other) + "beef_cow_calf.frm");
        dialog.m_farmButton->click();
        QVERIFY(dialog.m_ok->isEnabled());
        QCOMPARE(dialog.m_farmNameEdit->text(), Folder(*m_other) + "beef_cow_calf.frm");
    }

private:
    std::unique_ptr<ProfileSandbox> m_profile;
    std::unique_ptr<ScratchFolder> m_data;
    std::unique_ptr<ScratchFolder> m_other;
    std::unique_ptr<ScratchFolder> m_stray;
    std::unique_ptr<ModalWatcher> m_watcher;
    std::unique_ptr<CNexulApp> m_app;
    std::deque<QString> m_chosen;
    FileChooser m_previousChooser;
};

QTEST_MAIN(InputFileTest)
#include "input_file_test.moc"
