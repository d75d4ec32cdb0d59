// The about box through its seams: the memory and free-space figures (and
// "Unavailable" when they cannot be had), the start-up sound played once
// when sounds are on and never when they are off, the help contents and the
// acknowledgments.
#include "ui/dialogs/about_box.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <utility>
#include <vector>

#include "support/ui_support.h"
#include "ui/help.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
#include "ui/sound.h"

using namespace ui_testing;

namespace {

// Each lambda copies the given figures and writes its out-parameters even when it reports failure,
// so only the "known" flags decide whether the box shows a figure or "Unavailable".
SystemInfo FixedInfo(bool memoryKnown, quint64 memory, bool freeKnown, quint64 free, const QString& volume) {
    SystemInfo info;
    info.TotalMemory = [=](quint64& bytes) {
        bytes = memory;
        return memoryKnown;
    };
    info.FreeSpace = [=](const QString&, quint64& bytes, QString& name) {
        bytes = free;
        name = volume;
        return freeKnown;
    };
    return info;
}

}  // namespace

// Every slot runs between init and cleanup, which put in a recording sound player, a recording
// help handler and fixed system figures, then put the earlier ones back.
class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_plays.clear();
        m_topics.clear();
        // SetSoundPlayer hands back the player it replaces, kept for cleanup; the fake one records
        // each path and wait flag and reports Played without sounding.
        m_previousPlayer = SetSoundPlayer([this](const QString& path, bool wait) {
            m_plays.emplace_back(path, wait);
            return SoundResult::Played;
        });
        m_previousHelp = SetHelpHandler([this](int topic) { m_topics.push_back(topic); });
        // The default figures: 8ull << 30 bytes of memory (8 GiB) and 5ull << 40 bytes (5 TiB)
        // free on "/data".
        m_previousInfo =
            SetSystemInfo(FixedInfo(true, 8ull << 30, true, 5ull << 40, QStringLiteral("/data")));
    }
    void cleanup() {
        SetSoundPlayer(m_previousPlayer);
        SetHelpHandler(m_previousHelp);
        SetSystemInfo(m_previousInfo);
        // SoundCtrl is shared state that soundOnce changes, so it goes back to 0, the "sound on"
        // value of soundOnce's table.
        SoundCtrl = 0;
    }

    // The expected texts are the bytes over 1024: 8 GiB is 8589934592 bytes, 8388608 KB; 5 TiB is
    // 5497558138880 bytes, 5368709120 KB.
    void figures_data() {
        QTest::addColumn<bool>("memoryKnown");
        QTest::addColumn<bool>("freeKnown");
        QTest::addColumn<QString>("memory");
        QTest::addColumn<QString>("disk");
        // More than 4 GB free shows its true size in kilobytes.
        QTest::newRow("both known") << true << true << "8388608 KB"
                                    << "5368709120 KB Free on /data";
        QTest::newRow("free space unreadable") << true << false << "8388608 KB"
                                               << "Unavailable";
        QTest::newRow("memory unreadable") << false << true << "Unavailable"
                                           << "5368709120 KB Free on /data";
    }
    void figures() {
        QFETCH(bool, memoryKnown);
        QFETCH(bool, freeKnown);
        QFETCH(QString, memory);
        QFETCH(QString, disk);
        // The row's flags replace init's figures, with the same byte counts, before the box reads
        // them.
        SetSystemInfo(FixedInfo(memoryKnown, 8ull << 30, freeKnown, 5ull << 40, QStringLiteral("/data")));
        CAboutBox box;
        QCOMPARE(box.windowTitle(), QStringLiteral("About the Model"));
        QCOMPARE(box.m_memory->text(), memory);
        QCOMPARE(box.m_diskSpace->text(), disk);
        // The label is found by its object name, "purpose".
        QVERIFY(box.findChild<QLabel*>("purpose")->text().contains(QStringLiteral("Kelbrin Software")));
    }

    // The machine's own figures read something on this machine.
    void machineFigures() {
        // The platform's own readers, not init's fixed figures.
        const SystemInfo machine = MachineSystemInfo();
        quint64 memory = 0;
        QVERIFY(machine.TotalMemory(memory));
        QVERIFY(memory > 0);
        quint64 free = 0;
        QString volume;
        QVERIFY(machine.FreeSpace(QStringLiteral("."), free, volume));
        QVERIFY(!volume.isEmpty());
    }

    // The sound plays once, about 100 ms after the box opens, and waits for
    // its end; with sounds off it never plays.
    void soundOnce_data() {
        QTest::addColumn<int>("soundCtrl");
        QTest::addColumn<int>("plays");
        QTest::newRow("sound on") << 0 << 1;
        QTest::newRow("sound off") << 1 << 0;
    }
    void soundOnce() {
        QFETCH(int, soundCtrl);
        QFETCH(int, plays);
        SoundCtrl = soundCtrl;
        CAboutBox box;
        box.show();
        auto* timer = box.findChild<QTimer*>("soundTimer");
        // The box must start the timer on show, as a single shot, rather than playing at once.
        QVERIFY(timer != nullptr && timer->isActive() && timer->isSingleShot());
        // QTRY_VERIFY keeps processing events until the timer has fired; processEvents then runs
        // what its timeout posted before the plays are counted.
        QTRY_VERIFY(!timer->isActive());
        QCoreApplication::processEvents();
        QCOMPARE(int(m_plays.size()), plays);
        if (plays > 0) {
            QVERIFY(m_plays.front().first.endsWith(QStringLiteral("CowMoo.wav")));
            // The wait flag: the player blocks until the sound ends.
            QVERIFY(m_plays.front().second);
        }
    }

    void helpContents() {
        CAboutBox box;
        box.m_helpContents->click();
        // Exactly one request, for the contents topic.
        QCOMPARE(m_topics, std::vector<int>{kHelpContentsTopic});
    }

    // "Acknowledgments" closes the box and shows the acknowledgments.
    void acknowledgments() {
        ModalWatcher watcher;
        QString text;
        QString shown;
        // Runs when the modal dialog opens; it reads the text before accepting, as the dialog is
        // gone afterwards.
        watcher.onNextDialog([&](QWidget* dialog) {
            auto* acknowledge = qobject_cast<CAcknowledge*>(dialog);
            QVERIFY(acknowledge != nullptr);
            QCOMPARE(acknowledge->windowTitle(), QStringLiteral("Acknowledgments"));
            text = acknowledge->m_text;
            shown = acknowledge->m_textEdit->toPlainText();
            QVERIFY(acknowledge->m_textEdit->isReadOnly());
            acknowledge->accept();
        });
        CAboutBox box;
        box.show();
        box.m_acknowledge->click();
        QVERIFY(!box.isVisible());
        // The acknowledgments dialog was accepted, yet the about box itself ends rejected.
        QCOMPARE(box.result(), int(QDialog::Rejected));
        QCOMPARE(watcher.dialogsSeen(), 1);
        // The stored text has CRLF line ends, and the edit shows each of them as a single LF.
        QVERIFY(text.contains(QStringLiteral("\r\n")));
        QCOMPARE(shown, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    // "&About the Model" of the main frame opens the box.
    void aboutCommand() {
        ProfileSandbox profile;
        // The application reads its profile folders from the test program's folder.
        SetProfileFolders(TestProgramFolder());
        ModalWatcher watcher;
        CNexulApp app(QStringList{QStringLiteral("farm_emissions")});
        QVERIFY(app.InitInstance());
        QString title;
        watcher.onNextDialog([&](QWidget* dialog) {
            title = dialog->windowTitle();
            QVERIFY(qobject_cast<CAboutBox*>(dialog) != nullptr);
            dialog->close();
        });
        // The command state is updated before About's enabled state is read.
        app.MainFrame()->UpdateCommandUI();
        QAction* about = app.MainFrame()->Action(Command::About);
        QVERIFY(about->isEnabled());
        about->trigger();
        QCOMPARE(title, QStringLiteral("About the Model"));
    }

private:
    // Each sound the fake player was asked for: path and wait flag.
    std::vector<std::pair<QString, bool>> m_plays;
    // Each help topic asked for, in order.
    std::vector<int> m_topics;
    // The player, help handler and system figures in place before init, restored by cleanup.
    SoundPlayer m_previousPlayer;
    HelpHandler m_previousHelp;
    SystemInfo m_previousInfo;
};

// QTEST_MAIN, with no fixed screen size.
QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
