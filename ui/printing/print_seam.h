// Printing of documents: the printer the whole program shares, the print,
// print preview and page set-up commands, and a seam for the dialogs that
// block (print dialog, page set-up, the PDF file name, the preview window),
// which the UI fills with Qt's dialogs and tests replace.
//
// A document prints through a PagePainter: a routine that paints every page
// of the document onto a printer (it begins a QPainter on it and calls
// QPrinter::newPage between pages). The same routine serves the printer, a
// PDF file and the preview window.
//
// When no printer is installed, Print writes a PDF file instead: the user is
// asked for its name (proposed: the document's file name with its extension
// replaced by ".pdf", "FARM.RPT" giving "FARM.pdf"). A printer
// that prints into a file is offered the same name in its print dialog.
//
// A PDF file is printed as a save writes a file: into a temporary file
// beside it, which replaces it only once it holds the whole document. A
// print that fails (a full disk, a file size limit) says why, with the
// system's reason, and leaves a file that was there as it was.
//
// Called by: CMainFrame (Print, Print Preview, Print Setup), the report
// views, the chart windows, CNexulApp (the printer's orientation).
#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// Paints all pages of a document onto `printer`.
using PagePainter = std::function<void(QPrinter* printer)>;

// The dialogs of the printing commands. An empty member stands for Qt's own.
struct PrintDialogs {
    // The print dialog on `printer`: true when the user chose to print.
    // `pageCount` > 0 fixes the page range to 1..pageCount.
    std::function<bool(QPrinter& printer, QWidget* parent, int pageCount)> print;
    // The page set-up dialog on `printer`: true when the user accepted it
    // (the printer then holds the new page layout).
    std::function<bool(QPrinter& printer, QWidget* parent)> pageSetup;
    // With no printer installed: the PDF file to print into, `proposed` as
    // the suggestion; empty when the user cancelled.
    std::function<QString(QWidget* parent, const QString& proposed)> pdfFileName;
    // The preview window on `printer`, showing the pages `paint` paints, until
    // the user closes it.
    std::function<void(QPrinter& printer, QWidget* parent, const PagePainter& paint)> preview;
    // Whether the system has a printer to print on.
    std::function<bool()> printerInstalled;
};

// Replaces the dialogs (tests answer without showing any); returns the
// previous set. Passing an empty set restores Qt's dialogs.
PrintDialogs SetPrintDialogs(PrintDialogs dialogs);

// The printer every print command uses, so that the page set-up and the
// orientation chosen once hold for the rest of the program run. Created on
// first use (high resolution, portrait), deleted when the application ends.
QPrinter& SharedPrinter();

// Print: on a printer after the print dialog, or, with no printer installed,
// into a PDF file whose name the user gives. The PDF has the shared printer's
// page layout. True when the document was printed; false when the user
// cancelled (nothing is printed then) or the PDF file could not be written
// (after a message that says why).
bool PrintDocument(QWidget* parent, const QString& documentName, const PagePainter& paint, int pageCount = 0);

// Print Preview: the document's pages as the shared printer would print them.
void PreviewDocument(QWidget* parent, const QString& documentName, const PagePainter& paint);

// What the preview window asks `paint` to paint on `printer`: its pages, or,
// when its Print prints into a PDF file, that file, written as Print writes
// one (beside it, replacing it once whole; a failure says why).
void PaintPreviewRequest(QPrinter* printer, const PagePainter& paint);

// Print Setup: the page set-up dialog on the shared printer; true when the
// user accepted it.
bool PrintSetup(QWidget* parent);

// A document window that prints: the main frame's Print and Print Preview go
// to the active window when it is one of these.
class PrintableWindow {
public:
    virtual ~PrintableWindow() = default;
    // The document's name: its file's name ("FARM.RPT"), or its title when
    // it has no file. It proposes the PDF file's name and names the job.
    virtual QString PrintDocumentName() const = 0;
    // The number of pages when it is known before painting, else 0.
    virtual int PrintPageCount() const { return 0; }
    // Paints all pages of the document.
    virtual void PaintPages(QPrinter* printer) = 0;
};

// The print commands of such a window.
bool PrintWindow(PrintableWindow& window, QWidget* parent);
void PreviewWindow(PrintableWindow& window, QWidget* parent);
