// The printing commands and the Qt dialogs behind them.
// Called by: CMainFrame, the report views, the chart windows, CNexulApp.
// Calls: QPrintDialog, QPageSetupDialog, QPrintPreviewDialog, ChooseFile, FitDialogToScreen,
// PlaceFrame, AvailableScreenArea, FrameSize, BeginSavingOver, FinishSavingOver,
// platform::ShowMessage.
#include "ui/printing/print_seam.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QMargins>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QToolBar>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "farmdata/file_replacement.h"
#include "farmdata/platform.h"
#include "ui/file_names.h"
#include "ui/window_placement.h"

namespace {

PrintDialogs& CurrentDialogs() {
    static PrintDialogs dialogs;
    return dialogs;
}

QPrinter*& PrinterInstance() {
    static QPrinter* printer = nullptr;
    return printer;
}

void DeleteSharedPrinter() {
    delete PrinterInstance();
    PrinterInstance() = nullptr;
}

bool QtPrintDialog(QPrinter& printer, QWidget* parent, int pageCount) {
    QPrintDialog dialog(&printer, parent);
    if (pageCount > 0) dialog.setMinMax(1, pageCount);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPageSetupDialog(QPrinter& printer, QWidget* parent) {
    QPageSetupDialog dialog(&printer, parent);
    // Taller than a small screen: its settings scroll above OK and Cancel.
    FitDialogToScreen(dialog);
    return dialog.exec() == QDialog::Accepted;
}

QString QtPdfFileName(QWidget* parent, const QString& proposed) {
    FileRequest request;
    request.kind = FileRequest::Save;
    request.parent = parent;
    request.caption = QStringLiteral("Print to File");
    request.initialName = proposed;
    request.filter = QStringLiteral("PDF Files (*.pdf)");
    request.defaultSuffix = QStringLiteral("pdf");
    return ChooseFile(request);
}

// The preview fills the available area of its screen with its page fitted
// to the width, so that the page reads at its size and scrolls down. Its
// tool bar shows whole: on a screen too narrow for the bar's icons at their
// size they are made smaller; where even the smallest are too wide, "Print"
// comes first on the bar, so that it never hides behind the bar's
// extension button.
void FitPreviewToScreen(QPrintPreviewDialog& dialog) {
    if (QLayout* layout = dialog.layout()) layout->activate();
    const QRect area = AvailableScreenArea(dialog);
    if (auto* tools = dialog.findChild<QToolBar*>()) {
        const QMargins margins = dialog.layout() != nullptr ? dialog.layout()->contentsMargins() : QMargins();
        const int room = area.isValid() ? area.width() - FrameSize(dialog, QSize(0, 0)).width() -
                                              margins.left() - margins.right()
                                        : tools->sizeHint().width();
        constexpr int kSmallestIcon = 12;
        for (int icon = tools->iconSize().width() - 2;
             tools->sizeHint().width() > room && icon >= kSmallestIcon; icon -= 2)
            tools->setIconSize(QSize(icon, icon));
        if (tools->sizeHint().width() > room) {
            QAction* print = nullptr;
            for (QAction* action : tools->actions())
                if (!action->isSeparator() &&
                    action->text().remove(QLatin1Char('&')) == QLatin1String("Print"))
                    print = action;
            const QList<QAction*> actions = tools->actions();
            if (print != nullptr && actions.front() != print) {
                tools->removeAction(print);
                tools->insertAction(actions.front(), print);
                tools->insertSeparator(actions.front());
            }
        }
    }
    for (QAction* action : dialog.findChildren<QAction*>())
        if (action->isCheckable() && action->text() == QLatin1String("Fit width")) action->trigger();
    if (area.isValid()) {
        PlaceFrame(dialog, area);
    } else {
        dialog.resize(dialog.sizeHint());
    }
}

void QtPreview(QPrinter& printer, QWidget* parent, const PagePainter& paint) {
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* target) { PaintPreviewRequest(target, paint); });
    FitPreviewToScreen(dialog);
    dialog.exec();
}

bool QtPrinterInstalled() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

// The PDF file's proposed name: the document's name, its extension replaced
// by ".pdf" ("FARM.RPT" gives "FARM.pdf").
QString ProposedPdfName(const QString& documentName) {
    const QString base = QFileInfo(documentName).completeBaseName();
    return (base.isEmpty() ? QStringLiteral("document") : base) + QStringLiteral(".pdf");
}

// A printer that prints into a file offers that file in the print dialog (and
// the print preview's Print button): the file is named for the document
// being printed, in the folder of the last one printed, else in the current
// folder, so that no document is offered the last document's file.
void NameOutputFile(QPrinter& printer, const QString& documentName) {
    if (printer.outputFormat() != QPrinter::PdfFormat) return;
    const QString last = printer.outputFileName();
    const QDir folder = last.isEmpty() ? QDir::current() : QFileInfo(last).absoluteDir();
    printer.setOutputFileName(folder.absoluteFilePath(ProposedPdfName(documentName)));
}

// The reason the system gives for a write past the end of the file `path`
// (a file size limit: "File too large"; a full disk: "No space left on
// device"); 0 when such writes succeed. For a temporary file about to be
// removed: it is written to.
int GrowthRefusal(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return errno;
    static const char kZeros[64 * 1024] = {};
    // A write that meets the limit writes what fits; the next one fails.
    constexpr int kWrites = 4;
    int error = 0;
    for (int i = 0; i < kWrites && error == 0; ++i)
        if (::write(fd, kZeros, sizeof kZeros) < 0) error = errno;
    ::close(fd);
    return error;
}

// Whether the file `path` holds a whole PDF document: it begins with
// "%PDF-", ends with "%%EOF", and the "startxref" before that gives the place
// of its cross-reference table (a table, or a stream object) within the
// file. A printer whose writes failed part way leaves a file cut short or
// with a hole, which fails one of these.
bool WholePdfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("%PDF-")) return false;
    const QByteArray end = bytes.trimmed();
    if (!end.endsWith("%%EOF")) return false;
    const qsizetype start = end.lastIndexOf("startxref");
    if (start < 0) return false;
    constexpr qsizetype kKeyword = 9;  // "startxref"
    constexpr qsizetype kEnd = 5;      // "%%EOF"
    const QByteArray offsetText = end.mid(start + kKeyword, end.size() - kEnd - start - kKeyword).trimmed();
    bool number = false;
    const qlonglong offset = offsetText.toLongLong(&number);
    if (!number || offset <= 0 || offset >= start) return false;
    const QByteArray table = bytes.mid(offset, 32);
    static const QRegularExpression streamObject(QStringLiteral("^\\d+\\s+\\d+\\s+obj\\b"));
    return table.startsWith("xref") || streamObject.match(QString::fromLatin1(table)).hasMatch();
}

// The message of a PDF file that was not printed: what failed, the
// system's reason when it gave one, and what became of the file.
QString PdfFailureMessage(const QString& file, int error, bool existed) {
    QString message = QStringLiteral("Printing into the PDF file %1 failed: %2.")
                          .arg(QDir::toNativeSeparators(file),
                               error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                                          : QStringLiteral("the file was not written whole"));
    message += existed ? QStringLiteral(" The file is as it was.") : QStringLiteral(" No file was made.");
    return message;
}

// Prints `paint` on `printer` into the PDF file `file` as a save writes a
// file: into a temporary file beside it, which takes the file's name only
// once it holds the whole document. A file that cannot be written (a folder
// that cannot be written, a read-only file, a name a folder holds) is said
// with the system's reason before anything is printed; a print that fails
// part way (a full disk, a file size limit) says why and leaves the file
// there before as it was. True when the file holds the document.
bool PrintIntoPdfFile(QPrinter& printer, const QString& file, const PagePainter& paint) {
    const bool existed = QFileInfo::exists(file);
    FileReplacement replacement;
    errno = 0;
    std::FILE* stream = BeginSavingOver(QFile::encodeName(file).toStdString(), replacement);
    if (stream == nullptr) {
        const int error = errno;
        platform::ShowMessage(
            QStringLiteral("The PDF file %1 cannot be written: %2.")
                .arg(QDir::toNativeSeparators(file), error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                                                                : QStringLiteral("it is not a regular file"))
                .toStdString());
        return false;
    }
    // The printer writes the temporary file under its own name (the stream
    // holds nothing and is only closed), then names the file again, so that
    // its print dialog offers the file printed into.
    const QString temporary = QFile::decodeName(QByteArray::fromStdString(replacement.TemporaryName()));
    printer.setOutputFileName(temporary);
    paint(&printer);
    printer.setOutputFileName(file);
    if (!WholePdfFile(temporary)) {
        const int error = GrowthRefusal(replacement.TemporaryName());
        std::fclose(stream);
        replacement.Abandon();
        platform::ShowMessage(PdfFailureMessage(file, error, existed).toStdString());
        return false;
    }
    errno = 0;
    if (!FinishSavingOver(stream, replacement)) {
        platform::ShowMessage(PdfFailureMessage(file, errno, existed).toStdString());
        return false;
    }
    return true;
}

}  // namespace

void PaintPreviewRequest(QPrinter* printer, const PagePainter& paint) {
    // The preview paints its pages through an engine of its own; its Print
    // paints through the printer's, a PDF file's for a printer that prints
    // into one.
    const QPaintEngine* engine = printer->paintEngine();
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty() &&
        engine != nullptr && engine->type() == QPaintEngine::Pdf)
        PrintIntoPdfFile(*printer, printer->outputFileName(), paint);
    else
        paint(printer);
}

PrintDialogs SetPrintDialogs(PrintDialogs dialogs) {
    PrintDialogs previous = std::move(CurrentDialogs());
    CurrentDialogs() = std::move(dialogs);
    return previous;
}

QPrinter& SharedPrinter() {
    QPrinter*& printer = PrinterInstance();
    if (printer == nullptr) {
        printer = new QPrinter(QPrinter::HighResolution);
        printer->setPageOrientation(QPageLayout::Portrait);
        // The printer lives as long as the application object.
        qAddPostRoutine(DeleteSharedPrinter);
    }
    return *printer;
}

bool PrintDocument(QWidget* parent, const QString& documentName, const PagePainter& paint, int pageCount) {
    const PrintDialogs& dialogs = CurrentDialogs();
    QPrinter& printer = SharedPrinter();
    printer.setDocName(documentName);
    const bool installed = dialogs.printerInstalled ? dialogs.printerInstalled() : QtPrinterInstalled();
    if (installed) {
        if (pageCount > 0) printer.setFromTo(1, pageCount);
        NameOutputFile(printer, documentName);
        const bool accepted = dialogs.print ? dialogs.print(printer, parent, pageCount)
                                            : QtPrintDialog(printer, parent, pageCount);
        if (!accepted) return false;
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
            return PrintIntoPdfFile(printer, printer.outputFileName(), paint);
        paint(&printer);
        return true;
    }
    const QString proposed = ProposedPdfName(documentName);
    const QString file =
        dialogs.pdfFileName ? dialogs.pdfFileName(parent, proposed) : QtPdfFileName(parent, proposed);
    if (file.isEmpty()) return false;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageLayout(printer.pageLayout());
    pdf.setDocName(documentName);
    return PrintIntoPdfFile(pdf, file, paint);
}

void PreviewDocument(QWidget* parent, const QString& documentName, const PagePainter& paint) {
    const PrintDialogs& dialogs = CurrentDialogs();
    QPrinter& printer = SharedPrinter();
    printer.setDocName(documentName);
    NameOutputFile(printer, documentName);
    if (dialogs.preview)
        dialogs.preview(printer, parent, paint);
    else
        QtPreview(printer, parent, paint);
}

bool PrintSetup(QWidget* parent) {
    const PrintDialogs& dialogs = CurrentDialogs();
    QPrinter& printer = SharedPrinter();
    return dialogs.pageSetup ? dialogs.pageSetup(printer, parent) : QtPageSetupDialog(printer, parent);
}

bool PrintWindow(PrintableWindow& window, QWidget* parent) {
    return PrintDocument(
        parent, window.PrintDocumentName(), [&window](QPrinter* printer) { window.PaintPages(printer); },
        window.PrintPageCount());
}

void PreviewWindow(PrintableWindow& window, QWidget* parent) {
    PreviewDocument(parent, window.PrintDocumentName(),
                    [&window](QPrinter* printer) { window.PaintPages(printer); });
}
