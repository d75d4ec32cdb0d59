// Answers for the printing dialogs (ui/printing/print_seam.h) while it lives:
// scripted answers of the print dialog, the page set-up and the PDF file
// name, a preview that paints into a PDF file instead of showing a window,
// and the calls counted.
#pragma once

#include <QPageLayout>
#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "ui/printing/print_seam.h"

class QPrinter;

namespace ui_testing {

class PrintAnswers {
public:
    PrintAnswers();
    ~PrintAnswers();
    PrintAnswers(const PrintAnswers&) = delete;
    PrintAnswers& operator=(const PrintAnswers&) = delete;

    // ---- Answers ------------------------------------------------------------
    // Whether a printer is installed (none by default, as on a build machine).
    bool printerInstalled = false;
    // The print dialog: printed (true) or cancelled. An accepted dialog
    // sends the job into `printerFile` (a PDF file), as "Print to File" does.
    bool acceptPrint = true;
    QString printerFile;
    // The page set-up: accepted with this orientation, or cancelled.
    bool acceptPageSetup = true;
    QPageLayout::Orientation setupOrientation = QPageLayout::Landscape;
    // The PDF file name asked for when no printer is installed; empty cancels.
    QString pdfFileName;

    // ---- What was asked -----------------------------------------------------
    int printDialogs = 0;
    int pageSetups = 0;
    int pdfRequests = 0;
    int previews = 0;
    int lastPageCount = -1;       // the page count the print dialog was given
    QString lastProposedPdfName;  // the name the PDF request proposed
    // The last preview's pages, painted into this PDF file, and their count.
    QString previewFile;
    int previewPages = 0;
    QPageLayout::Orientation previewOrientation = QPageLayout::Portrait;

private:
    QTemporaryDir m_folder;
    PrintDialogs m_previous;
};

// The number of pages of a PDF file written by Qt; -1 when the file is
// missing or is no PDF file.
int PdfPageCount(const QString& path);

}  // namespace ui_testing
