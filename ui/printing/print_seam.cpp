// The printing commands and the Qt dialogs behind them.
// Called by: CMainFrame, the report views, the chart windows, CNexulApp.
// Calls: QPrintDialog, QPageSetupDialog, QPrintPreviewDialog, ChooseFile, FitDialogToScreen,
// PlaceFrame, platform::ShowMessage.
#include "ui/printing/print_seam.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QMargins>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>
#include <utility>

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
                     [&paint](QPrinter* target) { paint(target); });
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

// Whether the PDF file `file` can be written; when it cannot (a folder
// that cannot be written, a name a folder holds) says so with the reason
// the system gives, since printing into it would make no file and say
// nothing.
bool PdfFileWritable(const QString& file) {
    QFile probe(file);
    if (probe.open(QIODevice::WriteOnly)) return true;
    platform::ShowMessage(QStringLiteral("The PDF file %1 cannot be written: %2.")
                              .arg(QDir::toNativeSeparators(file), probe.errorString())
                              .toStdString());
    return false;
}

}  // namespace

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
        if (printer.outputFormat() == QPrinter::PdfFormat && !PdfFileWritable(printer.outputFileName()))
            return false;
        paint(&printer);
        return true;
    }
    const QString proposed = ProposedPdfName(documentName);
    const QString file =
        dialogs.pdfFileName ? dialogs.pdfFileName(parent, proposed) : QtPdfFileName(parent, proposed);
    if (file.isEmpty() || !PdfFileWritable(file)) return false;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageLayout(printer.pageLayout());
    pdf.setDocName(documentName);
    pdf.setOutputFileName(file);
    paint(&pdf);
    return true;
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
