/*
 * Scaffolding for the UI tests: redirecting QSettings to a temporary folder, answering modal
 * windows by polling, catching messages from the platform message seam, and reading a farm
 * record's raw bytes. Further helpers type into controls as a user would, build and write farm
 * records, fill the profile's folders and give the offscreen platform a screen.
 * `ScratchApplication` chains these in member order: sandbox, data folder, watcher, then the
 * application, which is made only after the profile has been written.
 */
#include "ui_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <cstdint>
#include <cstring>

#include "farmdata/farm_file.h"
#include "farmdata/text.h"
#include "ui/profile.h"
#include "ui/report_view.h"

namespace ui_testing {

// Both the native and the INI format are redirected, so a QSettings of either kind lands in the
// temporary folder.
ProfileSandbox::ProfileSandbox() {
    FlushProfile();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.path());
}

ProfileSandbox::~ProfileSandbox() {
    FlushProfile();
}

ModalWatcher::ModalWatcher() {
    // The timer also fires inside a modal window's own event loop, which is where `poll` finds the
    // window.
    connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::poll);
    m_timer.start(10);
}

ModalWatcher::~ModalWatcher() = default;

void ModalWatcher::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // `m_handled` keeps a window from being answered twice while it closes; null QPointers, whose
    // windows have been deleted, are pruned before each new entry.
    if (modal == nullptr || m_handled.contains(modal)) return;
    m_handled.removeAll(nullptr);
    m_handled.append(modal);
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        m_messages.append(box->text());
        QMessageBox::StandardButton answer = QMessageBox::NoButton;
        if (!m_answers.empty()) {
            answer = m_answers.front();
            m_answers.pop_front();
        } else {
            // With nothing scripted, a box with OK gets OK and any other box gets Yes; when the
            // chosen button is not on the box, for example a box with only Cancel, the box is
            // rejected below.
            answer = box->button(QMessageBox::Ok) != nullptr ? QMessageBox::Ok : QMessageBox::Yes;
        }
        if (QAbstractButton* button = box->button(answer)) {
            button->click();
        } else {
            box->reject();
        }
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        ++m_dialogsSeen;
        if (!m_dialogActions.empty()) {
            auto action = std::move(m_dialogActions.front());
            m_dialogActions.pop_front();
            action(dialog);
        } else {
            dialog->reject();
        }
    }
}

void FreshProfileTest::init() {
    m_profile = std::make_unique<ProfileSandbox>();
    m_watcher = std::make_unique<ModalWatcher>();
}

void FreshProfileTest::cleanup() {
    // The watcher is dropped first, so no poll runs once the profile sandbox is gone.
    m_watcher.reset();
    m_profile.reset();
}

MessageLog::MessageLog() {
    // The handler is swapped in here and the previous one restored on destruction, so nested logs
    // must end in the reverse order of their creation.
    m_previous = platform::SetMessageHandler(
        [this](const std::string& text) { m_messages.append(QString::fromStdString(text)); });
}

MessageLog::~MessageLog() {
    platform::SetMessageHandler(m_previous);
}

QByteArray RecordBytes(const FarmRecord& farm) {
    // These are the object's raw bytes, `sizeof farm` of them, padding included.
    return QByteArray(reinterpret_cast<const char*>(&farm), sizeof farm);
}

QString ByteDifferences(const QByteArray& a, const QByteArray& b) {
    QStringList offsets;
    // Only the common length is compared; offsets are joined by spaces, for example "3 17", and
    // the result is empty when nothing differs.
    for (int i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) offsets << QString::number(i);
    return offsets.join(' ');
}

double RecordValue(const FarmRecord& farm, std::size_t offset, char kind) {
    const char* bytes = reinterpret_cast<const char*>(&farm) + offset;
    if (kind == 'b') return *reinterpret_cast<const std::int8_t*>(bytes);
    if (kind == 'i') {
        std::int32_t value;
        // `memcpy` reads the four bytes without relying on their alignment.
        std::memcpy(&value, bytes, 4);
        return value;
    }
    float value;
    std::memcpy(&value, bytes, 4);
    return value;
}

void EnterInto(QWidget* control, const QString& typed) {
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // Text that is not a number converts to 0 and picks the first entry. `activated` is
        // emitted by hand because `setCurrentIndex` does not emit it.
        combo->setCurrentIndex(typed.toInt());
        emit combo->activated(combo->currentIndex());
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (edit == nullptr) return;
    // The text is cleared first so that the typed keys replace it; they pass through any validator
    // as real keys do.
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, typed);
}

void TypeBackShown(QLineEdit* edit) {
    edit->setFocus();
    EnterInto(edit, edit->text().trimmed());
}

FarmRecord SmallFarm(const char* weatherFile, const char* baseName, int farmType, int cows, int years) {
    // Value-initialisation zeroes every member not set below.
    FarmRecord farm{};
    CopyText(farm.WeatherFileName, weatherFile);
    CopyText(farm.OutputBaseName, baseName);
    farm.RequestedYears = years;
    farm.UnitSystem = 1;
    farm.FarmType = farmType;
    farm.SoilType = 1;
    farm.SoilAcidity = 1;
    farm.Cows = cows;
    return farm;
}

bool WriteFarm(const QString& path, const FarmRecord& farm) {
    CNexulFarm file;
    return file.Write(path.toStdString(), &farm);
}

bool CopyExampleWeather(const QString& folder, const QString& name) {
    const QString target = QDir(folder).filePath(name);
    // An existing target is removed first because `QFile::copy` does not overwrite.
    QFile::remove(target);
    return QFile::copy(QStringLiteral(FARM_EXAMPLES_DIR "/dairy_region.wth"), target);
}

QString TestProgramFolder() {
    return QStringLiteral(FARM_UI_TEST_BIN_DIR "/");
}

void SetProfileFolders(const QString& dataFolder, const QString& farmFile) {
    WriteProfileString("VELK Simulation", "ProgDir", TestProgramFolder());
    QString data = dataFolder;
    // Example: "/tmp/x" becomes "/tmp/x/", and a folder already ending in "/" is left as it is.
    if (!data.endsWith(QLatin1Char('/'))) data += QLatin1Char('/');
    WriteProfileString("VELK Simulation", "DataDir", data);
    if (!farmFile.isEmpty()) WriteProfileString("VELK Simulation", "FarmFile", farmFile);
    // No start-up sound in the tests.
    WriteProfileInt("VELK Simulation", "SoundCtrl", 1);
}

bool ProfileExampleDairy(const QString& folder) {
    const QString farm = QDir(folder).filePath(QStringLiteral("dairy_confined.frm"));
    QFile::remove(farm);
    // The profile is set only when both copies succeeded.
    if (!CopyExampleWeather(folder) || !QFile::copy(QStringLiteral(FARM_EXAMPLES_DIR "/dairy_confined.frm"), farm))
        return false;
    SetProfileFolders(folder, QStringLiteral("dairy_confined.frm"));
    return true;
}

void UseOffscreenScreen(const QTemporaryDir& folder, int width, int height) {
    // The comparison is exact, so a platform value that already carries options is left unchanged.
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen" || !folder.isValid()) return;
    QFile file(folder.filePath(QStringLiteral("screen.json")));
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": %1, "
                              "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.fileName().toUtf8());
}

ScratchApplication::ScratchApplication(bool exampleDairy)
    : folder(QString::fromStdString(data.path().string()) + "/") {
    if (exampleDairy) {
        // The sandbox is already active here because `profile` is declared and built before
        // `folder`.
        m_prepared = ProfileExampleDairy(folder);
    } else {
        SetProfileFolders(folder);
        m_prepared = true;
    }
    app = std::make_unique<CNexulApp>(QStringList{QStringLiteral("farm_emissions")});
}

bool ScratchApplication::Start() {
    // When preparation failed, `InitInstance` is never run.
    return m_prepared && app->InitInstance();
}

QStringList Titles(const CMainFrame& frame) {
    QStringList titles;
    for (const CNexulDoc* document : frame.Documents()) titles << document->GetTitle();
    return titles;
}

int InkedRowsHeight(const QImage& image, const QRect& box, const std::function<bool(const QColor&)>& inked) {
    int top = -1;
    int bottom = -1;
    const QRect inside = box.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (inked(image.pixelColor(x, y))) {
                // Each row stops at its first inked pixel. Example: inked rows 5 and 9 give 5, and
                // a single inked row gives 1.
                if (top < 0) top = y;
                bottom = y;
                break;
            }
        }
    return top < 0 ? 0 : bottom - top + 1;
}

}  // namespace ui_testing
