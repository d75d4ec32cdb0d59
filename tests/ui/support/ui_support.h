// Helpers of the UI tests: a profile in a scratch folder, an answering
// service for modal message boxes and dialogs, farm and weather fixtures.
#pragma once

#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

#include "farmdata/farmrecord.h"
#include "farmdata/platform.h"
#include "test_support.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"

namespace ui_testing {

// Points QSettings at an empty folder of its own while it lives, so that
// every test starts without a profile.
class ProfileSandbox {
public:
    ProfileSandbox();
    ~ProfileSandbox();
    ProfileSandbox(const ProfileSandbox&) = delete;
    ProfileSandbox& operator=(const ProfileSandbox&) = delete;
    // The folder that stands in for the user's configuration folder: the
    // profile is "Kelbrin Software/Ostravin.conf" in it.
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};

// Watches for modal windows while it lives. Each message box that opens is
// recorded (its text) and answered with the next scripted button, or with OK
// (Yes for a question) when nothing is scripted. Other modal dialogs are
// handed to the next scripted dialog action, or closed with reject().
class ModalWatcher : public QObject {
    Q_OBJECT

public:
    ModalWatcher();
    ~ModalWatcher() override;

    const QStringList& messages() const { return m_messages; }
    void clear() { m_messages.clear(); }
    void answerNext(QMessageBox::StandardButton button) { m_answers.push_back(button); }
    void onNextDialog(std::function<void(QWidget*)> action) { m_dialogActions.push_back(std::move(action)); }
    int dialogsSeen() const { return m_dialogsSeen; }

private:
    void poll();

    QTimer m_timer;
    QStringList m_messages;
    std::deque<QMessageBox::StandardButton> m_answers;
    std::deque<std::function<void(QWidget*)>> m_dialogActions;
    QList<QPointer<QWidget>> m_handled;
    int m_dialogsSeen = 0;
};

// The base of a Qt Test class whose every test function starts on an empty
// profile of its own, with its modal windows answered: init() makes the
// sandbox and the watcher, cleanup() drops them (the watcher first).
class FreshProfileTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

protected:
    std::unique_ptr<ProfileSandbox> m_profile;
    std::unique_ptr<ModalWatcher> m_watcher;
};

// Records the messages shown through the platform's message seam while it
// lives (the data exchange's range messages among them), without a box.
class MessageLog {
public:
    MessageLog();
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;
    const QStringList& messages() const { return m_messages; }

private:
    QStringList m_messages;
    platform::MessageHandler m_previous;
};

// A record's bytes, and the offsets at which two records' bytes differ (for
// the failure messages of the byte-for-byte checks).
QByteArray RecordBytes(const FarmRecord& farm);
QString ByteDifferences(const QByteArray& a, const QByteArray& b);

// The value of a record member at byte `offset`: `kind` 'i' an int32, 'b' an
// int8, anything else a float.
double RecordValue(const FarmRecord& farm, std::size_t offset, char kind);

// Types into a field as a user does (a number field filters the keys), or
// picks a list position of a combo box as a user does (typed is the position).
void EnterInto(QWidget* control, const QString& typed);

// Gives a text field the focus and types back the text it shows, as a user
// who retypes a value as read does: the field must then store what it held.
void TypeBackShown(QLineEdit* edit);

// A small dairy (or other) farm record with the given files and herd.
FarmRecord SmallFarm(const char* weatherFile, const char* baseName, int farmType, int cows, int years);

// Writes a farm record as a farm file; false when it cannot be written.
bool WriteFarm(const QString& path, const FarmRecord& farm);

// Copies the bundled weather file into a folder under the given name.
bool CopyExampleWeather(const QString& folder, const QString& name = QStringLiteral("dairy_region.wth"));

// Sets the profile's folders so that the program folder holds the message
// file (the test program's folder) and the data folder is `dataFolder`.
void SetProfileFolders(const QString& dataFolder, const QString& farmFile = {});

// Copies the example dairy farm "dairy_confined.frm" and the bundled weather
// file into `folder` and makes that farm the profile's; false when a file
// cannot be copied.
bool ProfileExampleDairy(const QString& folder);

// The program folder of the tests (holds "Ostravin.err"), ending in "/".
QString TestProgramFolder();

// Before the QApplication is made: gives the offscreen platform (when that
// is the one asked for) one screen of `width` x `height` pixels, described
// in a file in `folder`, which must live as long as the application.
void UseOffscreenScreen(const QTemporaryDir& folder, int width, int height);

// The titles of the frame's documents, in the order the frame holds them.
QStringList Titles(const CMainFrame& frame);

// The height [pixels] from the first to the last row of `box` in `image`
// that holds a pixel `inked` takes for a text's, 0 when none does.
int InkedRowsHeight(const QImage& image, const QRect& box, const std::function<bool(const QColor&)>& inked);

// The application with an empty profile of its own and a scratch folder as
// its data folder (`folder`, ending in "/"), its modal windows answered by
// `watcher`; with `exampleDairy` the folder holds the example dairy farm and
// the bundled weather file, and the profile names that farm. Start() runs
// the application's start-up; false when it failed, or when the folder
// could not be prepared.
struct ScratchApplication {
    explicit ScratchApplication(bool exampleDairy = false);
    bool Start();
    CMainFrame& Frame() { return *app->MainFrame(); }

    ProfileSandbox profile;
    testing_support::ScratchFolder data;
    QString folder;
    ModalWatcher watcher;
    std::unique_ptr<CNexulApp> app;

private:
    bool m_prepared = false;
};

}  // namespace ui_testing

// The main() of a Qt Test program of `TestClass` whose offscreen screen is
// `width` x `height` pixels (UseOffscreenScreen).
#define UI_TEST_MAIN_ON_SCREEN(TestClass, width, height)                 \
    int main(int argc, char** argv) {                                    \
        QTemporaryDir screenFolder;                                      \
        ui_testing::UseOffscreenScreen(screenFolder, (width), (height)); \
        QApplication application(argc, argv);                            \
        TestClass test;                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                       \
        return QTest::qExec(&test, argc, argv);                          \
    }
