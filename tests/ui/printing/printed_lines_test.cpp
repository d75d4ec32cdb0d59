// Printed reports keep every character of every line: the warning file of a
// 25-year run, text files of long lines and the optional output file's table
// of 140 columns, printed into PDF files through Print (with and without a
// printer) and the print preview's Print, on each paper size in both
// orientations, and read back with pdftotext (poppler-utils).
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <memory>

#include "support/print_answers.h"
#include "support/recording_printer.h"
#include "support/ui_support.h"
#include "test_support.h"
#include "tests/tools/run_farm.h"
#include "ui/printing/print_seam.h"
#include "ui/report_view.h"

using namespace ui_testing;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

namespace {

// The routes a report takes to paper.
enum class Route { PrintWithoutPrinter, PrintOnPrinter, PreviewPrint };

// A line of `length` characters: words of a warning, numbered so that a cut
// or a repeat shows.
std::string LongLine(int number, int length) {
    std::string line = "Line " + std::to_string(number) + ":";
    for (int word = 1; static_cast<int>(line.size()) < length; ++word)
        line += " w" + std::to_string(word) + (word % 7 == 0 ? ";" : "");
    line.resize(static_cast<std::size_t>(length));
    line.back() = '|';
    return line;
}

// The text pdftotext reads from the PDF file `path` (in the layout of the
// page), pages separated by form feeds; empty with `error` set when it fails.
QString PdfText(const QString& path, QString& error) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        error = QStringLiteral("pdftotext failed on %1: %2")
                    .arg(path, QString::fromLocal8Bit(process.readAllStandardError()));
        return {};
    }
    // A font's ligatures ("fi" as one glyph) come back as one character:
    // made letters again.
    return QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// The printed text without the page numbers that printing puts at the foot of
// each page (the last line of page n that reads "n").
QString WithoutPageNumbers(const QString& text) {
    QStringList pages = text.split(QLatin1Char('\f'));
    for (int page = 0; page < pages.size(); ++page) {
        QStringList lines = pages[page].split(QLatin1Char('\n'));
        while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty()) lines.removeLast();
        if (!lines.isEmpty() && lines.constLast().trimmed() == QString::number(page + 1)) lines.removeLast();
        pages[page] = lines.join(QLatin1Char('\n'));
    }
    return pages.join(QLatin1Char('\n'));
}

QString WithoutSpaces(QString text) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return text.remove(spaces);
}

}  // namespace

class PrintedLinesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("pdftotext (poppler-utils) is not installed: scripts/deps.sh installs it");
        m_folder = std::make_unique<ScratchFolder>();
        // The warning file of a 25-year run of the example dairy whose
        // liquid storage is far too small: a warning of 213 characters each
        // year.
        std::string farm = testing_support::ReadFile(FARM_EXAMPLES_DIR "/dairy_confined.frm");
        std::size_t line116 = 0;
        for (int line = 1; line < 116; ++line) line116 = farm.find('\n', line116) + 1;
        const std::size_t diameter = farm.find_first_not_of(' ', line116);
        farm.replace(diameter, farm.find(' ', diameter) - diameter, "1.000");
        const std::filesystem::path runFolder = m_folder->path() / "run";
        std::filesystem::create_directories(runFolder);
        WriteFile(runFolder / "small_store.frm", farm);
        const std::string programFolder = platform::ProgDir();
        const int status = run_farm::RunFarm(
            {(runFolder / "small_store.frm").string(), "--years", "25", "--dir", runFolder.string()},
            FARM_EXAMPLES_DIR "/");
        platform::SetProgDir(programFolder);
        QCOMPARE(status, run_farm::kSuccess);
        const std::string warnings = testing_support::ReadFile(runFolder / "warning.msg");
        QVERIFY2(warnings.find("give it a larger diameter") != std::string::npos, warnings.c_str());
        WriteFile(m_folder->file("warning.msg"), warnings);

        WriteFile(m_folder->file("line123.txt"), "A short line\n" + LongLine(1, 123) + "\nThe end\n");
        std::string lines200;
        for (int line = 1; line <= 60; ++line) lines200 += LongLine(line, 200) + "\n";
        WriteFile(m_folder->file("lines200.txt"), lines200);
        QVERIFY(QFile::copy(QStringLiteral(FARM_TEST_DATA_DIR "/pinned/dairy_grazing/metric/grazing.OPT"),
                            Path("grazing.OPT")));
    }
    void cleanupTestCase() { m_folder.reset(); }

    // Each document on each paper: every character of every line of the
    // file is printed, in order, through every route. A line is shrunk to
    // fit the page's width, down to 5 points: the optional output file's
    // table (140 columns) and a line of 123 characters stay one line each
    // on every paper but A5 in portrait, lines of 200 and 213 characters on
    // Letter, A4 and Legal in landscape; elsewhere they wrap.
    void everyLinePrintedWhole_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("oneLineEach");
        const QString files[] = {"warning.msg", "line123.txt", "lines200.txt", "grazing.OPT"};
        const std::pair<const char*, QPageSize::PageSizeId> papers[] = {{"Letter", QPageSize::Letter},
                                                                        {"A4", QPageSize::A4},
                                                                        {"Legal", QPageSize::Legal},
                                                                        {"A5", QPageSize::A5}};
        for (const QString& file : files)
            for (const auto& [name, paper] : papers)
                for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
                    const bool landscape = orientation == QPageLayout::Landscape;
                    const bool widestLines = file == "warning.msg" || file == "lines200.txt";
                    const bool oneLineEach = widestLines ? landscape && paper != QPageSize::A5
                                                         : landscape || paper != QPageSize::A5;
                    QTest::addRow("%s, %s %s", qPrintable(file), name, landscape ? "landscape" : "portrait")
                        << file << int(paper) << int(orientation) << oneLineEach;
                }
    }
    void everyLinePrintedWhole() {
        QFETCH(QString, file);
        QFETCH(int, paper);
        QFETCH(int, orientation);
        QFETCH(bool, oneLineEach);
        QMdiArea area;
        auto* child = new CChildFrame;
        QVERIFY(child->GetDocument()->OnOpenDocument(Path(file.toUtf8().constData())));
        area.addSubWindow(child);
        child->show();
        const QString expected = WithoutSpaces(child->GetView()->toPlainText());

        QPrinter& shared = SharedPrinter();
        const QPageLayout previousLayout = shared.pageLayout();
        shared.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(paper)));
        shared.setPageOrientation(static_cast<QPageLayout::Orientation>(orientation));
        for (const Route route : {Route::PrintWithoutPrinter, Route::PrintOnPrinter, Route::PreviewPrint}) {
            const QString pdf = Path("printed.pdf");
            QFile::remove(pdf);
            {
                PrintAnswers answers;
                answers.pdfFileName = pdf;
                answers.printerInstalled = route == Route::PrintOnPrinter;
                answers.printerFile = pdf;
                if (route == Route::PreviewPrint) {
                    // The preview window's Print, into the printer's file.
                    PrintDialogs dialogs;
                    dialogs.preview = [&pdf](QPrinter& printer, QWidget*, const PagePainter& paint) {
                        printer.setOutputFormat(QPrinter::PdfFormat);
                        printer.setOutputFileName(pdf);
                        QPrintPreviewWidget preview(&printer);
                        QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, &preview,
                                         [&paint](QPrinter* target) { PaintPreviewRequest(target, paint); });
                        preview.updatePreview();
                        preview.print();
                    };
                    const PrintDialogs previous = SetPrintDialogs(dialogs);
                    PreviewWindow(*child, nullptr);
                    SetPrintDialogs(previous);
                } else {
                    QVERIFY(PrintWindow(*child, nullptr));
                }
            }
            shared.setOutputFormat(QPrinter::NativeFormat);
            QString error;
            const QString printed = PdfText(pdf, error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            const QString routeName = route == Route::PrintWithoutPrinter
                                          ? QStringLiteral("Print to a PDF file")
                                      : route == Route::PrintOnPrinter ? QStringLiteral("Print on a printer")
                                                                       : QStringLiteral("Print preview");
            // Every line's characters, in order, line after line.
            const QString found = WithoutSpaces(WithoutPageNumbers(printed));
            if (found != expected) {
                for (const QString& line : child->GetView()->toPlainText().split(QLatin1Char('\n')))
                    QVERIFY2(found.contains(WithoutSpaces(line)),
                             qPrintable(routeName + QStringLiteral(": not printed whole: ") + line +
                                        QStringLiteral("\nprinted:\n") + printed.left(2000)));
                QFAIL(
                    qPrintable(routeName + QStringLiteral(": printed out of order:\n") + printed.left(2000)));
            }
            if (oneLineEach) {
                QSet<QString> printedLines;
                for (const QString& line : printed.split(QRegularExpression(QStringLiteral("[\\n\\f]"))))
                    printedLines.insert(WithoutSpaces(line));
                for (const QString& line : child->GetView()->toPlainText().split(QLatin1Char('\n')))
                    QVERIFY2(printedLines.contains(WithoutSpaces(line)),
                             qPrintable(routeName + QStringLiteral(": wrapped: ") + line));
            }
        }
        shared.setPageLayout(previousLayout);
    }

private:
    QString Path(const char* name) const { return QString::fromStdString(m_folder->file(name).string()); }

    std::unique_ptr<ScratchFolder> m_folder;
};

QTEST_MAIN(PrintedLinesTest)
#include "printed_lines_test.moc"
