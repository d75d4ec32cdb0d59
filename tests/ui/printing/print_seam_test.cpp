// The printing commands through their seam: the print dialog and the PDF file
// of a machine without printer answered or cancelled, the page set-up kept by
// the shared printer, and the preview painting the document's pages.
#include "ui/printing/print_seam.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "support/print_answers.h"

using namespace ui_testing;

namespace {

// A document of `pages` pages, each with its number; counts its paintings.
struct NumberedPages : PrintableWindow {
    explicit NumberedPages(int pages) : pages(pages) {}
    QString PrintDocumentName() const override { return QStringLiteral("FARM.RPT"); }
    int PrintPageCount() const override { return pages; }
    void PaintPages(QPrinter* printer) override {
        ++paintings;
        QPainter painter(printer);
        for (int page = 1; page <= pages; ++page) {
            if (page > 1) printer->newPage();
            painter.drawText(100, 100, QString::number(page));
        }
    }
    int pages;
    int paintings = 0;
};

// The page size of a PDF file's first page: width greater than height.
bool FirstPageIsLandscape(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    const int box = bytes.indexOf("/MediaBox");
    if (box < 0) return false;
    const int open = bytes.indexOf('[', box);
    const int close = bytes.indexOf(']', open);
    const QList<QByteArray> numbers = bytes.mid(open + 1, close - open - 1).simplified().split(' ');
    return numbers.size() == 4 && numbers[2].toDouble() > numbers[3].toDouble();
}

}  // namespace

class PrintSeamTest : public QObject {
    Q_OBJECT

private slots:
    void init() { SharedPrinter().setPageOrientation(QPageLayout::Portrait); }

    // With a printer the print dialog decides, without one the PDF file name
    // does; a cancel prints nothing and paints nothing.
    void printAnsweredOrCancelled_data() {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("printed");
        QTest::newRow("printer, print") << true << true << false << true;
        QTest::newRow("printer, cancel") << true << false << false << false;
        QTest::newRow("no printer, PDF named") << false << true << true << true;
        QTest::newRow("no printer, PDF cancelled") << false << true << false << false;
    }
    void printAnsweredOrCancelled() {
        QFETCH(bool, installed);
        QFETCH(bool, accept);
        QFETCH(bool, named);
        QFETCH(bool, printed);
        QTemporaryDir folder;
        PrintAnswers answers;
        answers.printerInstalled = installed;
        answers.acceptPrint = accept;
        answers.printerFile = folder.filePath("printer.pdf");
        answers.pdfFileName = named ? folder.filePath("FARM.pdf") : QString();
        NumberedPages document(3);
        QWidget parent;

        QCOMPARE(PrintWindow(document, &parent), printed);
        QCOMPARE(document.paintings, printed ? 1 : 0);
        QCOMPARE(answers.printDialogs, installed ? 1 : 0);
        QCOMPARE(answers.pdfRequests, installed ? 0 : 1);
        const QString output = installed ? answers.printerFile : folder.filePath("FARM.pdf");
        QCOMPARE(QFile::exists(output), printed);
        if (printed) QCOMPARE(PdfPageCount(output), 3);
        if (installed) QCOMPARE(answers.lastPageCount, 3);
        if (!installed) QCOMPARE(answers.lastProposedPdfName, QStringLiteral("FARM.pdf"));
    }

    // An accepted page set-up holds for the following prints and previews; a
    // cancelled one changes nothing.
    void pageSetupKeptByTheSharedPrinter() {
        QTemporaryDir folder;
        PrintAnswers answers;
        answers.acceptPageSetup = false;
        QVERIFY(!PrintSetup(nullptr));
        QCOMPARE(SharedPrinter().pageLayout().orientation(), QPageLayout::Portrait);

        answers.acceptPageSetup = true;
        answers.setupOrientation = QPageLayout::Landscape;
        QVERIFY(PrintSetup(nullptr));
        QCOMPARE(answers.pageSetups, 2);
        QCOMPARE(SharedPrinter().pageLayout().orientation(), QPageLayout::Landscape);

        answers.pdfFileName = folder.filePath("wide.pdf");
        NumberedPages document(1);
        QVERIFY(PrintWindow(document, nullptr));
        QVERIFY(FirstPageIsLandscape(answers.pdfFileName));
        PreviewWindow(document, nullptr);
        QCOMPARE(answers.previewOrientation, QPageLayout::Landscape);
    }

    // The preview paints every page of the document.
    void previewPaintsThePages() {
        PrintAnswers answers;
        NumberedPages document(2);
        PreviewWindow(document, nullptr);
        QCOMPARE(answers.previews, 1);
        QCOMPARE(document.paintings, 1);
        QCOMPARE(answers.previewPages, 2);
    }
};

QTEST_MAIN(PrintSeamTest)
#include "print_seam_test.moc"
