// File chooser seam, file-name matching and the record's file-name fields.
// Called by: CMainFrame, CRunSim, CInpFile. Calls: QFileDialog, QDir, QMessageBox,
// platform::ShowMessage, FieldText, CountWeatherYears.
#include "ui/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <string>
#include <utility>

#include "farmdata/platform.h"
#include "farmdata/run_settings.h"
#include "farmdata/text.h"
#include "farmdata/weather_file.h"
#include "ui/profile.h"

namespace {

// This is the chooser in use until SetFileChooser replaces it. An empty initial folder falls back
// to the current folder. A wildcard initial name such as "*.wth" is not preselected, since it
// names no file. Cancel or no selection returns an empty string.
QString ShowFileDialog(const FileRequest& request) {
    const QString folder = request.initialFolder.isEmpty() ? QDir::currentPath() : request.initialFolder;
    QFileDialog dialog(request.parent, request.caption, folder, request.filter);
    dialog.setAcceptMode(request.kind == FileRequest::Save ? QFileDialog::AcceptSave
                                                           : QFileDialog::AcceptOpen);
    // An Open request accepts only files that exist. A Save request accepts any name, and the
    // default suffix is added when none is typed.
    dialog.setFileMode(request.kind == FileRequest::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.initialName.isEmpty() && !request.initialName.contains(QLatin1Char('*')))
        dialog.selectFile(request.initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

// A function-local static, so a chooser set by SetFileChooser stays in force for every later
// ChooseFile call.
FileChooser& Chooser() {
    static FileChooser chooser = ShowFileDialog;
    return chooser;
}

}  // namespace

// Any chooser's answer is made absolute against the current folder. An empty answer, meaning
// cancelled, stays empty.
QString ChooseFile(const FileRequest& request) {
    const QString path = Chooser()(request);
    if (path.isEmpty()) return {};
    return QFileInfo(path).absoluteFilePath();
}

// A null chooser puts ShowFileDialog back. The previous chooser is returned so the caller can
// restore it.
FileChooser SetFileChooser(FileChooser chooser) {
    if (!chooser) chooser = ShowFileDialog;
    return std::exchange(Chooser(), std::move(chooser));
}

QString WeatherOfOtherFolderQuestion(const QString& path, const QString& farmFolder) {
    const QString folder = QDir::toNativeSeparators(farmFolder);
    return QStringLiteral(
               "Please select a weather file from the same folder as the farm file, %1: a run looks "
               "for it there.\nCopy \"%2\" into %1 and use it?")
        .arg(folder, QDir::toNativeSeparators(path));
}

QString ReplaceWeatherQuestion(const QString& path, const QString& farmFolder) {
    return QStringLiteral(
               "The farm file's folder %1 already holds another weather file %2.\nReplace it with "
               "\"%3\"?")
        .arg(QDir::toNativeSeparators(farmFolder), FileNameOf(path), QDir::toNativeSeparators(path));
}

namespace {

// If either file cannot be opened, the two count as different. Comparing sizes first skips reading
// both files when the sizes differ.
bool SameBytes(const QString& a, const QString& b) {
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly)) return false;
    return first.size() == second.size() && first.readAll() == second.readAll();
}

// `preferred` is the button Enter presses.
bool AskYes(QWidget* parent, const QString& question, QMessageBox::StandardButton preferred) {
    return QMessageBox::question(parent, QString::fromLatin1(kApplicationName), question,
                                 QMessageBox::Yes | QMessageBox::No, preferred) == QMessageBox::Yes;
}

}  // namespace

// Returns an empty string on success, otherwise the message to show. Without `replace`, an
// existing target is refused before anything is written.
QString CopyWeatherFile(const QString& source, const QString& target, bool replace) {
    auto failed = [&](const QString& why) {
        return QStringLiteral("The weather file \"%1\" could not be copied into %2: %3.")
            .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(FolderOf(target)), why);
    };
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly)) return failed(from.errorString());
    if (!replace && QFileInfo::exists(target)) return failed(QStringLiteral("a file of its name is there"));
    // Written whole or not at all: a failed copy leaves a file it replaces as it was.
    QSaveFile to(target);
    if (!to.open(QIODevice::WriteOnly)) return failed(to.errorString());
    const QByteArray bytes = from.readAll();
    // A read error is caught before commit, so the target is neither created nor changed.
    if (from.error() != QFileDevice::NoError) return failed(from.errorString());
    if (to.write(bytes) != bytes.size() || !to.commit()) return failed(to.errorString());
    return {};
}

// For example, a name of 40 ASCII characters reads "40 characters". One two-byte letter among 39
// ASCII letters reads "41 bytes in UTF-8".
QString WeatherNameTooLongMessage(const QString& name) {
    // The farm file counts bytes: a letter outside ASCII takes more than one.
    const qsizetype bytes = name.toUtf8().size();
    const QString length = bytes == name.size() ? QStringLiteral("%1 characters").arg(bytes)
                                                : QStringLiteral("%1 bytes in UTF-8").arg(bytes);
    return QStringLiteral(
               "Location: the weather file name \"%1\" is %2 long. Enter no more than %3 characters.")
        .arg(name, length)
        .arg(kRunNameLength);
}

// Returns an empty choice on cancel, on a name too long, on a file the weather reader refuses, and
// on a declined copy. Nothing is copied here: a copyFrom path is only recorded for
// CopyChosenWeather.
WeatherChoice ChooseWeather(QWidget* parent, const QString& farmFolder) {
    FileRequest request;
    request.kind = FileRequest::Open;
    request.parent = parent;
    request.caption = QStringLiteral("Open");
    request.initialName = QStringLiteral("*.wth");
    request.filter = QStringLiteral("Weather Files (*.wth *.WTH)");
    request.defaultSuffix = QStringLiteral("WTH");
    const QString path = ChooseFile(request);
    if (path.isEmpty()) return {};
    const QString name = FileNameOf(path);
    // The record holds 39 characters; a longer name would name another file.
    if (name.toUtf8().size() > kRunNameLength) {
        platform::ShowMessage(WeatherNameTooLongMessage(name).toStdString());
        return {};
    }
    // What the weather reader refuses, a run would refuse: it is not taken,
    // with the reader's own message. Counting it sets the hemisphere, which
    // the caller's count of the file it takes sets again.
    {
        // The hemisphere the count sets is put back right away, so merely looking at a file leaves
        // the program-wide setting alone.
        const int hemisphere = SouthernHemisphere;
        float latitude = 0.0f;
        float elevation = 0.0f;
        float rainNitrogen = 0.0f;
        std::string problem;
        const int years = CountWeatherYears(QDir::toNativeSeparators(path).toStdString(), latitude, elevation,
                                            rainNitrogen, problem);
        SouthernHemisphere = hemisphere;
        if (years <= 0) {
            platform::ShowMessage(problem);
            return {};
        }
    }
    WeatherChoice choice;
    choice.name = name;
    // A file already in the farm's folder needs no copy, so the choice carries only its name.
    if (SameFolder(FolderOf(path), farmFolder)) return choice;
    // A run looks for the weather file in the farm's folder: one of another
    // folder is copied there, when the user agrees. A file of the same name
    // there is used as it is when it holds the same bytes, and replaced only
    // when the user says so.
    const QString target = farmFolder + name;
    const bool there = QFileInfo::exists(target);
    // An identical file of that name is already where a run looks, so it is used without asking.
    if (there && SameBytes(path, target)) return choice;
    const QString question =
        there ? ReplaceWeatherQuestion(path, farmFolder) : WeatherOfOtherFolderQuestion(path, farmFolder);
    // Replacing an existing file defaults to No, and copying a new one defaults to Yes. Either
    // refusal drops the choice entirely.
    if (!AskYes(parent, question, there ? QMessageBox::No : QMessageBox::Yes)) return {};
    choice.copyFrom = path;
    choice.replace = there;
    return choice;
}

// A choice with no name or no copy source needs nothing done, and the empty result means success.
QString CopyChosenWeather(const WeatherChoice& choice, const QString& farmFolder) {
    if (choice.name.isEmpty() || choice.copyFrom.isEmpty()) return {};
    return CopyWeatherFile(choice.copyFrom, farmFolder + choice.name, choice.replace);
}

// Unlike a dialog that defers the copy, this copies straight away. It returns an empty name when
// the choice was dropped or the copy failed.
QString ChooseWeatherFile(QWidget* parent, const QString& farmFolder) {
    const WeatherChoice choice = ChooseWeather(parent, farmFolder);
    const QString problem = CopyChosenWeather(choice, farmFolder);
    if (!problem.isEmpty()) {
        platform::ShowMessage(problem.toStdString());
        return {};
    }
    return choice.name;
}

// An existing or empty name is returned as it is. Otherwise the first entry of its folder that
// matches regardless of case wins. For example, "data/Farm.WTH" with "farm.wth" on disk gives
// "data/farm.wth".
QString ResolveFileName(const QString& name) {
    if (name.isEmpty() || QFileInfo::exists(name)) return name;
    const QFileInfo info(name);
    const QDir folder = info.dir();
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0) {
            // Keep the folder part as the caller wrote it.
            const qsizetype cut = name.size() - info.fileName().size();
            return name.left(cut) + entry;
        }
    }
    return name;
}

bool FileFound(const QString& name) {
    return !name.isEmpty() && QFileInfo(ResolveFileName(name)).isFile();
}

// Always absolute and ending in "/". For example, "a/b.wth" gives "<current folder>/a/", the form
// callers join a file name onto.
QString FolderOf(const QString& path) {
    QString folder = QFileInfo(path).absolutePath();
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

QString FileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

// Canonical paths resolve symbolic links and "..". A folder that does not exist has no canonical
// path and is compared by its cleaned absolute path instead.
bool SameFolder(const QString& a, const QString& b) {
    auto canonical = [](const QString& folder) {
        const QFileInfo info(folder);
        const QString resolved = info.canonicalFilePath();
        return resolved.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : resolved;
    };
    return canonical(a) == canonical(b);
}

// The fixed-size record field is read through FieldText and decoded as UTF-8, matching the byte
// count the weather-name check uses.
QString FieldFileName(const char (&field)[kFileNameLength]) {
    const std::string_view text = FieldText(field);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
