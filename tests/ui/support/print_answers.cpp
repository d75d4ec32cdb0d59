/*
 * Swaps the print dialogs for scripted answers while a PrintAnswers object lives, counting each
 * dialog call and recording what it was given; the destructor puts back the dialogs installed
 * before. The preview answer paints the pages into a PDF in the object's folder, and PdfPageCount
 * counts that file's pages.
 */
#include "print_answers.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

namespace ui_testing {

PrintAnswers::PrintAnswers() {
    previewFile = m_folder.filePath(QStringLiteral("preview.pdf"));
    PrintDialogs dialogs;
    dialogs.printerInstalled = [this] { return printerInstalled; };
    dialogs.print = [this](QPrinter& printer, QWidget*, int pageCount) {
        ++printDialogs;
        lastPageCount = pageCount;
        // A false acceptPrint acts as a cancelled dialog, and the printer is left untouched.
        if (!acceptPrint) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printerFile);
        return true;
    };
    dialogs.pageSetup = [this](QPrinter& printer, QWidget*) {
        ++pageSetups;
        if (!acceptPageSetup) return false;
        printer.setPageOrientation(setupOrientation);
        return true;
    };
    dialogs.pdfFileName = [this](QWidget*, const QString& proposed) {
        ++pdfRequests;
        lastProposedPdfName = proposed;
        return pdfFileName;
    };
    dialogs.preview = [this](QPrinter& printer, QWidget*, const PagePainter& paint) {
        ++previews;
        previewOrientation = printer.pageLayout().orientation();
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        // Copying the caller's page layout keeps the preview's orientation and page size.
        pdf.setPageLayout(printer.pageLayout());
        pdf.setOutputFileName(previewFile);
        paint(&pdf);
        previewPages = PdfPageCount(previewFile);
    };
    // Keeping the old dialogs lets the destructor restore them for later tests.
    m_previous = SetPrintDialogs(std::move(dialogs));
}

PrintAnswers::~PrintAnswers() {
    SetPrintDialogs(std::move(m_previous));
}

// Returns -1 for an unreadable file or one without the PDF signature.
int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("%PDF-")) return -1;
    // Each page object says "/Type /Page"; the page tree says "/Type /Pages".
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    int count = 0;
    // Latin-1 maps each byte to one character, so binary streams cannot make the decoding fail.
    for (auto it = page.globalMatch(QString::fromLatin1(bytes)); it.hasNext(); it.next()) ++count;
    return count;
}

}  // namespace ui_testing
