// The start-up clip and the shared player: the bundled "CowMoo.wav" is what
// the repository's tool writes (16-bit PCM), its length is read from its
// header, the player returns at once without an audio output or a file, and
// start-up plays the clip once when sounds are on and never when they are
// off. Also the toolbar images: one per command, drawn at 16 and 24 pixels,
// the beef toolbar's unlike the dairy toolbar's.
#include "ui/sound.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "support/ui_support.h"
#include "test_support.h"
#include "tools/start_sound.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
#include "ui/profile.h"
#include "ui/toolbar_icons.h"

using namespace ui_testing;
using testing_support::ScratchFolder;

class SoundTest : public QObject {
    Q_OBJECT

private slots:
    void bundledClipIsWhatTheToolWrites() {
        QFile file(QStringLiteral(FARM_EXAMPLES_DIR "/CowMoo.wav"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::string expected = start_sound::MakeWaveFile();
        QVERIFY2(file.readAll() == QByteArray::fromStdString(expected),
                 "regenerate with: make_sound examples");
        // 16-bit mono PCM.
        QCOMPARE(expected.substr(0, 4), std::string("RIFF"));
        QCOMPARE(int(expected[20]), 1);   // PCM
        QCOMPARE(int(expected[22]), 1);   // one channel
        QCOMPARE(int(expected[34]), 16);  // bits per sample
    }

    void clipLength() {
        QCOMPARE(WaveDurationMs(TestProgramFolder() + "CowMoo.wav"), 1400);
        QCOMPARE(WaveDurationMs(QStringLiteral(FARM_EXAMPLES_DIR "/Ostravin.err")), -1);
        QCOMPARE(WaveDurationMs(QStringLiteral("no such file.wav")), -1);
    }

    // Without an audio output nothing plays and nothing waits; a missing
    // file or a file that is no clip is reported as such.
    void playerWithoutDevice() {
        const QString clip = TestProgramFolder() + "CowMoo.wav";
        QCOMPARE(PlayOnAudioOutput(clip, true, false), SoundResult::NoDevice);
        QCOMPARE(PlayOnAudioOutput(QStringLiteral("missing.wav"), true, true), SoundResult::NoFile);
        QCOMPARE(PlayOnAudioOutput(QStringLiteral(FARM_EXAMPLES_DIR "/Ostravin.err"), true, true),
                 SoundResult::Failed);
    }

    // Start-up plays the program folder's clip once, waiting for it, unless
    // the profile switches sounds off.
    void startUpSound_data() {
        QTest::addColumn<int>("soundCtrl");
        QTest::addColumn<int>("plays");
        QTest::newRow("sound on") << 0 << 1;
        QTest::newRow("sound off") << 1 << 0;
    }
    void startUpSound() {
        QFETCH(int, soundCtrl);
        QFETCH(int, plays);
        std::vector<std::pair<QString, bool>> played;
        const SoundPlayer previous = SetSoundPlayer([&](const QString& path, bool wait) {
            played.emplace_back(path, wait);
            return SoundResult::Played;
        });
        ProfileSandbox profile;
        ScratchFolder data;
        QVERIFY(CopyExampleWeather(QString::fromStdString(data.path().string())));
        QVERIFY(QFile::copy(QStringLiteral(FARM_EXAMPLES_DIR "/dairy_confined.frm"),
                            QString::fromStdString(data.file("dairy_confined.frm").string())));
        SetProfileFolders(QString::fromStdString(data.path().string()), "dairy_confined.frm");
        WriteProfileInt("VELK Simulation", "SoundCtrl", soundCtrl);
        {
            ModalWatcher watcher;
            CNexulApp app(QStringList{QStringLiteral("farm_emissions")});
            QVERIFY(app.InitInstance());
            QCOMPARE(watcher.messages(), QStringList{});
        }
        SetSoundPlayer(previous);
        QCOMPARE(int(played.size()), plays);
        if (plays > 0) {
            QCOMPARE(played.front().first, TestProgramFolder() + "CowMoo.wav");
            QVERIFY(played.front().second);
        }
    }

    void toolbarIcons() {
        const int commands[] = {
            Command::SelectInputFiles, Command::SaveFarmFile,    Command::MetricUnits,
            Command::FeedInformation,  Command::HerdInformation, Command::ManureInformation,
            Command::Calculate,        Command::ShowFootprints,  Command::ShowOutputData,
            Command::Figures,          Command::CloseAll,        Command::Print,
            Command::HelpContents,     Command::ContextHelp,     Command::EditCut,
            Command::EditCopy,         Command::EditPaste};
        QStringList names;
        for (int command : commands) {
            const QString name = CommandIconName(command);
            QVERIFY2(!name.isEmpty(), qPrintable(QString::number(command)));
            QVERIFY(!names.contains(name));
            names << name;
            const QIcon dairy = ToolIcon(name, kDairyTileColour);
            const QIcon beef = ToolIcon(name, kBeefTileColour);
            for (int size : {16, 24}) {
                const QImage image = dairy.pixmap(size, size).toImage();
                QVERIFY2(image.size() == QSize(size, size), qPrintable(name));
                QVERIFY(image.pixelColor(size / 2, 2).alpha() > 0);  // drawn, not blank
                QVERIFY(image != beef.pixmap(size, size).toImage());
            }
        }
        QVERIFY(ToolIcon(QStringLiteral("no such image"), kDairyTileColour).isNull());
        QVERIFY(!ApplicationIcon().isNull());
    }

private:
};

QTEST_MAIN(SoundTest)
#include "sound_test.moc"
