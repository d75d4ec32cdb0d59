// The first start from the run script: scripts/seed_profile.sh makes a
// profile that names no farm name the bundled dairy, in the settings file the
// application reads, so that the start-up loads the farm without asking for
// one; a profile that names a farm is left byte for byte as it was. The
// README's first run works as written on such a start.
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <memory>

#include "farmdata/run_state.h"
#include "support/ui_support.h"
#include "test_support.h"
#include "ui/commands.h"
#include "ui/dialogs/input_file.h"
#include "ui/file_names.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
#include "ui/profile.h"
#include "ui/run_sim.h"

using namespace ui_testing;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

const QString kFarm = QStringLiteral("dairy_confined.frm");

// The numbered steps of the README's "A first run in the application".
QStringList ReadmeFirstRunSteps() {
    const QString readme = QString::fromStdString(ReadFile(FARM_SOURCE_DIR "/README.md"));
    const qsizetype start = readme.indexOf(QStringLiteral("\n## A first run in the application\n"));
    if (start < 0) return {};
    const qsizetype end = readme.indexOf(QStringLiteral("\n## "), start + 1);
    const QString section = readme.mid(start, end < 0 ? -1 : end - start);
    QStringList steps;
    static const QRegularExpression stepStart(QStringLiteral("\n\\d+\\. "));
    for (const QString& part : section.split(stepStart).mid(1)) steps << part.simplified();
    return steps;
}

// The names a step sets in bold: commands and buttons, "Menu > Item" for a
// menu's item.
QStringList BoldNames(const QString& step) {
    static const QRegularExpression bold(QStringLiteral("\\*\\*([^*]+)\\*\\*"));
    QStringList names;
    for (auto match = bold.globalMatch(step); match.hasNext();) names << match.next().captured(1);
    return names;
}

QString Plain(QString text) {
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

// True when the user reaches `name` now, enabled: a "Menu > Item" path on
// the menu bar (the active window's menus), a command on the menu bar
// itself, a toolbar button of that name, or a button of `dialog`.
bool Reachable(CMainFrame& frame, const QString& name, const QWidget* dialog) {
    frame.UpdateCommandUI();
    const QStringList path = name.split(QStringLiteral(" > "));
    QList<QAction*> actions = frame.menuBar()->actions();
    for (qsizetype step = 0; step < path.size(); ++step) {
        QAction* found = nullptr;
        for (QAction* action : actions)
            if (action->isVisible() && Plain(action->text()) == path.at(step)) found = action;
        if (found == nullptr) break;
        if (step + 1 == path.size()) return found->isEnabled() && found->menu() == nullptr;
        if (found->menu() == nullptr) break;
        actions = found->menu()->actions();
    }
    if (path.size() > 1) return false;
    for (const QToolBar* bar : frame.findChildren<QToolBar*>())
        if (!bar->isHidden())
            for (const QAction* action : bar->actions())
                if (!action->isSeparator() && action->isVisible() && action->isEnabled() &&
                    Plain(action->text()) == name)
                    return true;
    if (dialog != nullptr)
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->isVisible() && button->isEnabled() && Plain(button->text()) == name) return true;
    return false;
}

}  // namespace

class FirstStartTest : public FreshProfileTest {
    Q_OBJECT

private slots:
    // Profiles that name no farm are seeded, whatever the data folder is
    // called; the other settings they hold are kept.
    void seedsAProfileWithoutAFarm_data() {
        QTest::addColumn<QString>("dataFolder");  // inside a scratch folder
        QTest::addColumn<QByteArray>("before");   // empty: no profile file

        const QByteArray withoutFarm =
            "[Recent%20File%20List]\nFile1=/reports/old.SMR\n\n"
            "[VELK%20Simulation]\nBarGraphCtrl=1\nDataDir=/gone/\nFarmFile=\nProgDir=/gone/\nSoundCtrl=1\n\n"
            "[Window%20Size]\nmax=1\n";
        QTest::newRow("no profile") << QStringLiteral("FarmEmissions") << QByteArray();
        QTest::newRow("profile without a farm") << QStringLiteral("FarmEmissions") << withoutFarm;
        QTest::newRow("section without a farm key")
            << QStringLiteral("FarmEmissions") << QByteArray("[VELK%20Simulation]\nSoundCtrl=1\n");
        QTest::newRow("folder name the settings file quotes")
            << QStringLiteral(" Farm data, \"new\" = 1; \u00e9t\u00e9\\x ") << QByteArray();
    }
    void seedsAProfileWithoutAFarm() {
        QFETCH(QString, dataFolder);
        QFETCH(QByteArray, before);

        QTemporaryDir scratch;
        const QString data = scratch.filePath(dataFolder);
        QVERIFY(QDir().mkpath(data));
        QVERIFY(QFile::copy(QStringLiteral(FARM_EXAMPLES_DIR "/") + kFarm, data + "/" + kFarm));
        QVERIFY(CopyExampleWeather(data));
        if (!before.isEmpty()) {
            QVERIFY(QDir().mkpath(ProfileFolder()));
            WriteFile(ProfileFile().toStdString(), before.toStdString());
        }

        QCOMPARE(Seed(TestProgramFolder(), data, kFarm), 0);
        FlushProfile();
        QCOMPARE(GetProfileString("VELK Simulation", "ProgDir"), TestProgramFolder());
        QCOMPARE(GetProfileString("VELK Simulation", "DataDir"), data + "/");
        QCOMPARE(GetProfileString("VELK Simulation", "FarmFile"), kFarm);
        QCOMPARE(QDir(ProfileFolder()).entryList(QDir::Files), QStringList{QStringLiteral("Ostravin.conf")});
        if (before.contains("Recent")) {
            QCOMPARE(GetProfileString("Recent File List", "File1"), QStringLiteral("/reports/old.SMR"));
            QCOMPARE(GetProfileInt("VELK Simulation", "BarGraphCtrl", -1), 1);
            QCOMPARE(GetProfileInt("Window Size", "max", -1), 1);
        }
        // No start-up sound in the tests.
        WriteProfileInt("VELK Simulation", "SoundCtrl", 1);

        // The start as the run script makes it: no farm on the command line,
        // the profile's farm opens.
        auto app = std::make_unique<CNexulApp>(QStringList{QStringLiteral("farm_emissions")});
        QVERIFY(app->InitInstance());
        QCOMPARE(m_watcher->messages(), QStringList{});
        QCOMPARE(ProfileFarmFound, 1);
        QCOMPARE(FarmLoaded, 1);
        QCOMPARE(app->MainFrame()->m_farmRecord.Cows, 100);
        QCOMPARE(app->MainFrame()->GetFarmFilePath(), kFarm);
        app->MainFrame()->close();
        app->ExitInstance();
    }

    // A profile that names a farm is not touched, also when that farm is
    // gone (the start-up then asks for one, as it always has).
    void keepsAProfileThatNamesAFarm_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("as the program writes it")
            << QByteArray("[VELK%20Simulation]\nDataDir=/home/user/farms/\nFarmFile=mine.frm\nProgDir=/opt/\n");
        QTest::newRow("written by hand")
            << QByteArray("[Window%20Size]\nmax=0\r\n[VELK Simulation]\r\n  FarmFile = \"mine.frm\"\r\n");
    }
    void keepsAProfileThatNamesAFarm() {
        QFETCH(QByteArray, before);
        QTemporaryDir data;
        QVERIFY(QDir().mkpath(ProfileFolder()));
        WriteFile(ProfileFile().toStdString(), before.toStdString());

        QCOMPARE(Seed(TestProgramFolder(), data.path(), kFarm), 0);
        QCOMPARE(QByteArray::fromStdString(ReadFile(ProfileFile().toStdString())), before);
        QCOMPARE(QDir(ProfileFolder()).entryList(QDir::Files), QStringList{QStringLiteral("Ostravin.conf")});
    }

    // Bad arguments change nothing.
    void refusesBadArguments() {
        QTemporaryDir data;
        QCOMPARE(Seed(TestProgramFolder(), data.path(), QStringLiteral("farms/mine.frm")), 2);
        QCOMPARE(Seed(TestProgramFolder(), data.path() + "/new\nline", kFarm), 1);
        QVERIFY(!QFile::exists(ProfileFile()));
    }

    // A first start without the run script (no profile at all) works in
    // the folder it was started in, the folder the user works in: the
    // request for a farm file names that folder, never the program's, the
    // Open dialog of Select Input Files opens there, and the profile keeps
    // it as the data folder.
    void aFirstStartWorksInTheFolderItStartsIn() {
        // The tests before left the current folder in a data folder now gone.
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
        testing_support::ScratchFolder start;
        const QString folder = QString::fromStdString(start.path().string()) + QLatin1Char('/');
        WriteProfileInt("VELK Simulation", "SoundCtrl", 1);
        FlushProfile();
        auto app = std::make_unique<CNexulApp>(QStringList{QStringLiteral("farm_emissions")});
        QVERIFY(app->InitInstance());
        CMainFrame& frame = *app->MainFrame();
        QCOMPARE(m_watcher->messages(), QStringList{SelectFarmMessage(folder + "FARM.FRM", false)});
        QVERIFY(!m_watcher->messages().constFirst().contains(TestProgramFolder()));
        QCOMPARE(frame.GetDataDir(), folder);
        QCOMPARE(frame.GetProgDir(), TestProgramFolder());

        QString opensIn;
        const FileChooser previous = SetFileChooser([&](const FileRequest& request) {
            opensIn = request.initialFolder.isEmpty() ? QDir::currentPath() + "/" : request.initialFolder;
            return QString();
        });
        m_watcher->onNextDialog([](QWidget* dialog) {
            auto* input = qobject_cast<CInpFile*>(dialog);
            QVERIFY(input != nullptr);
            QTimer::singleShot(0, input, [input] {
                input->m_farmButton->click();
                input->m_cancel->click();
            });
        });
        frame.Action(Command::SelectInputFiles)->trigger();
        SetFileChooser(previous);
        QCOMPARE(opensIn, folder);

        frame.close();
        app->ExitInstance();
        app.reset();
        QCOMPARE(GetProfileString("VELK Simulation", "DataDir"), folder);
    }

    // The README's first run on a first start on the bundled dairy, each
    // step when it is taken: every command and button a step names in bold
    // is there and enabled (steps 1 and 2 on the main window, step 3 in the
    // run dialog, steps 4 and 5 with the run's summary the active window).
    void theReadmesFirstRunWorksAsWritten() {
        const QStringList steps = ReadmeFirstRunSteps();
        QCOMPARE(steps.size(), 5);
        testing_support::ScratchFolder data;
        const QString folder = QString::fromStdString(data.path().string()) + QLatin1Char('/');
        QVERIFY(ProfileExampleDairy(folder));
        auto app = std::make_unique<CNexulApp>(QStringList{QStringLiteral("farm_emissions")});
        QVERIFY(app->InitInstance());
        CMainFrame& frame = *app->MainFrame();
        frame.show();
        QCOMPARE(FarmLoaded, 1);
        frame.m_farmRecord.RequestedYears = 1;
        BarGraphCtrl = 0;

        QStringList missing;
        auto check = [&](int step, const QWidget* dialog) {
            for (const QString& name : BoldNames(steps.at(step - 1)))
                if (!Reachable(frame, name, dialog)) missing << QStringLiteral("step %1: %2").arg(step).arg(name);
        };
        check(1, nullptr);
        check(2, nullptr);
        m_watcher->onNextDialog([&](QWidget* dialog) {
            auto* run = qobject_cast<CRunSim*>(dialog);
            QVERIFY(run != nullptr);
            check(3, run);
            QTimer::singleShot(0, run->m_determineEmissions, &QPushButton::click);
        });
        frame.Action(Command::Calculate)->trigger();
        QCOMPARE(ResultsAvailable, 1);
        QMdiSubWindow* active = frame.findChild<QMdiArea*>()->activeSubWindow();
        QVERIFY(active != nullptr);
        QVERIFY2(active->windowTitle().startsWith(QStringLiteral("SUMMARY OUTPUT - confined.SMR")),
                 qPrintable(active->windowTitle()));
        check(4, nullptr);
        check(5, nullptr);
        QCOMPARE(missing, QStringList{});
        frame.CloseAllWindows();
    }

private:
    QString ProfileFolder() const { return m_profile->path() + "/Kelbrin Software"; }
    QString ProfileFile() const { return ProfileFolder() + "/Ostravin.conf"; }

    // Runs the seeding script with the sandbox as the configuration folder;
    // its exit status.
    int Seed(const QString& program, const QString& data, const QString& farm) const {
        QProcess seed;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_profile->path());
        seed.setProcessEnvironment(environment);
        seed.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        seed.start(QStringLiteral(FARM_SOURCE_DIR "/scripts/seed_profile.sh"), {program, data, farm});
        if (!seed.waitForFinished(30000) || seed.exitStatus() != QProcess::NormalExit) return -1;
        return seed.exitCode();
    }
};

QTEST_MAIN(FirstStartTest)
#include "first_start_test.moc"
