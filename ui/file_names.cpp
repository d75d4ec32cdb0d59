// File chooser seam, file-name matching and the record's file-name fields.
// Called by: CMainFrame, CRunSim. Calls: QFileDialog, QDir.
#include "ui/file_names.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <utility>

#include "farmdata/platform.h"
#include "farmdata/run_settings.h"
#include "farmdata/text.h"

namespace {

QString ShowFileDialog(const FileRequest& request) {
    const QString folder = request.initialFolder.isEmpty() ? QDir::currentPath() : request.initialFolder;
    QFileDialog dialog(request.parent, request.caption, folder, request.filter);
    dialog.setAcceptMode(request.kind == FileRequest::Save ? QFileDialog::AcceptSave
                                                           : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.kind == FileRequest::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.initialName.isEmpty() && !request.initialName.contains(QLatin1Char('*')))
        dialog.selectFile(request.initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

FileChooser& Chooser() {
    static FileChooser chooser = ShowFileDialog;
    return chooser;
}

}  // namespace

QString ChooseFile(const FileRequest& request) {
    const QString path = Chooser()(request);
    if (path.isEmpty()) return {};
    return QFileInfo(path).absoluteFilePath();
}

FileChooser SetFileChooser(FileChooser chooser) {
    if (!chooser) chooser = ShowFileDialog;
    return std::exchange(Chooser(), std::move(chooser));
}

QString ChooseWeatherFile(QWidget* parent, const QString& farmFolder) {
    FileRequest request;
    request.kind = FileRequest::Open;
    request.parent = parent;
    request.caption = QStringLiteral("Open");
    request.initialName = QStringLiteral("*.wth");
    request.filter = QStringLiteral("Weather Files (*.wth *.WTH)");
    request.defaultSuffix = QStringLiteral("WTH");
    const QString path = ChooseFile(request);
    if (path.isEmpty()) return {};
    if (!SameFolder(FolderOf(path), farmFolder)) {
        platform::ShowMessage("Please select a location file from the same folder as the farm file");
        return {};
    }
    const QString name = FileNameOf(path);
    // The record holds 39 characters; a longer name would name another file.
    if (name.toUtf8().size() > kRunNameLength) {
        platform::ShowMessage("Enter no more than 39 characters.");
        return {};
    }
    return name;
}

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

QString FolderOf(const QString& path) {
    QString folder = QFileInfo(path).absolutePath();
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

QString FileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

bool SameFolder(const QString& a, const QString& b) {
    auto canonical = [](const QString& folder) {
        const QFileInfo info(folder);
        const QString resolved = info.canonicalFilePath();
        return resolved.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : resolved;
    };
    return canonical(a) == canonical(b);
}

QString FieldFileName(const char (&field)[kFileNameLength]) {
    const std::string_view text = FieldText(field);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
