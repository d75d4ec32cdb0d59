// Report documents: opening, saving, closing with and without asking, and
// find and replace in a view.
#include "ui/report_view.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <memory>

#include "support/print_answers.h"
#include "support/recording_printer.h"
#include "support/ui_support.h"
#include "test_support.h"
#include "ui/file_names.h"
#include "ui/printing/print_seam.h"
#include "ui/window_placement.h"

using namespace ui_testing;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

class ReportViewTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_folder = std::make_unique<ScratchFolder>();
        m_watcher = std::make_unique<ModalWatcher>();
        m_area = std::make_unique<QMdiArea>();
        m_area->show();
    }
    void cleanup() {
        m_area.reset();
        m_watcher.reset();
        m_folder.reset();
    }

    // The text comes back byte for byte, tabs and all, under a new name. The
    // window's title carries the edit mark ("*") from the first edit to the
    // next save.
    void openEditSaveAs() {
        const std::string text =
            "\tTitle\t\xB0"
            "C\r\n\tRow\t1.5\n";
        WriteFile(m_folder->file("R.RPT"), text);
        CChildFrame* child = Open("R.RPT");
        QVERIFY(child != nullptr);
        CNexulDoc* document = child->GetDocument();
        QCOMPARE(document->GetTitle(), QStringLiteral("R.RPT"));
        QCOMPARE(child->windowTitle(), QStringLiteral("R.RPT[*]"));
        QCOMPARE(ShownTitle(*child), QStringLiteral("R.RPT"));
        QVERIFY(!document->IsModified());

        const FileChooser previous = SetFileChooser([this](const FileRequest&) { return Path("copy.txt"); });
        QVERIFY(document->DoSave(QString()));
        SetFileChooser(previous);
        QCOMPARE(document->GetTitle(), QStringLiteral("copy.txt"));
        // The edit view keeps lines, not line ends: a CR LF comes back as LF.
        QCOMPARE(ReadFile(m_folder->file("copy.txt")), std::string("\tTitle\t\xB0"
                                                                   "C\n\tRow\t1.5\n"));

        QCOMPARE(ShownTitle(*child), QStringLiteral("copy.txt"));
        child->GetView()->appendPlainText("more");
        QVERIFY(document->IsModified());
        QVERIFY(child->isWindowModified());
        QCOMPARE(ShownTitle(*child), QStringLiteral("copy.txt*"));
        QVERIFY(document->DoFileSave());
        QVERIFY(!document->IsModified());
        QVERIFY(!child->isWindowModified());
        QCOMPARE(ShownTitle(*child), QStringLiteral("copy.txt"));
        QVERIFY(ReadFile(m_folder->file("copy.txt")).find("more") != std::string::npos);
    }

    // A report in UTF-8, on a file named in UTF-8, that names a weather file
    // of a UTF-8 name: the window shows the names as the system spells
    // them, and a save, edited or not, keeps every byte of the text it did
    // not change.
    void utf8NamesShownAndSavedAsTheyAre() {
        const std::string name = "m\xc3\xa9t\xc3\xa9o.SMR";
        const std::string text =
            "\tWeather file: m\xc3\xa9t\xc3\xa9o_r\xc3\xa9gion.wth\n"
            "\tYear\t1\n";
        WriteFile(m_folder->file(name), text);
        CChildFrame* child = Open(name.c_str());
        QVERIFY(child != nullptr);
        QCOMPARE(ShownTitle(*child), QString::fromUtf8("m\xc3\xa9t\xc3\xa9o.SMR"));
        QVERIFY2(child->GetView()->toPlainText().contains(
                     QString::fromUtf8("m\xc3\xa9t\xc3\xa9o_r\xc3\xa9gion.wth")),
                 qPrintable(child->GetView()->toPlainText()));
        QVERIFY(child->GetDocument()->DoFileSave());
        QCOMPARE(ReadFile(m_folder->file(name)), text);
        child->GetView()->appendPlainText(QString::fromUtf8("r\xc3\xa9vis\xc3\xa9"));
        QVERIFY(child->GetDocument()->DoFileSave());
        QCOMPARE(ReadFile(m_folder->file(name)), text + "\nr\xc3\xa9vis\xc3\xa9");
    }

    void unreadableFileOpensNothing() {
        testing_support::MessageRecorder recorder;
        QVERIFY(Open("absent.RPT") == nullptr);
        QCOMPARE(recorder.messages(), std::vector<std::string>{"Failed to open document."});
    }

    // The close box and "&Close" ask about edits alike: Cancel keeps the
    // window and the edits, No closes it and leaves the file as it was.
    void closing() {
        WriteFile(m_folder->file("A.SMR"), "alpha\n");
        CChildFrame* child = Open("A.SMR");
        child->GetView()->appendPlainText("edit");
        m_watcher->answerNext(QMessageBox::Cancel);
        QVERIFY(!child->close());
        const QString asked =
            "Save changes to A.SMR in " + QString::fromStdString(m_folder->path().string()) + "?";
        QCOMPARE(m_watcher->messages(), QStringList{asked});
        QVERIFY(child->isVisible());

        m_watcher->answerNext(QMessageBox::No);
        QVERIFY(child->close());
        QCOMPARE(ReadFile(m_folder->file("A.SMR")), std::string("alpha\n"));

        CChildFrame* again = Open("A.SMR");
        again->GetView()->appendPlainText("edit");
        m_watcher->clear();
        m_watcher->answerNext(QMessageBox::Cancel);
        QVERIFY(!again->OnFileClose());
        QVERIFY(again->isVisible());
        QVERIFY(again->GetDocument()->IsModified());
        m_watcher->answerNext(QMessageBox::No);
        QVERIFY(again->OnFileClose());
        QVERIFY(again->isHidden());
        QCOMPARE(m_watcher->messages(), (QStringList{asked, asked}));
        QCOMPARE(ReadFile(m_folder->file("A.SMR")), std::string("alpha\n"));
    }

    void findAndReplace() {
        WriteFile(m_folder->file("W.msg"), "Year 1: ration\nYear 2: Ration\nYear 3: rations\n");
        CChildFrame* child = Open("W.msg");
        CFindReplaceDialog find(child->GetView(), false);
        find.m_findText->setText(QStringLiteral("Ration"));
        find.m_matchCase->setChecked(true);
        QVERIFY(find.FindNext());
        QCOMPARE(child->GetView()->textCursor().blockNumber(), 1);
        // The one occurrence is found again by going on from the start.
        QVERIFY(find.FindNext());
        QCOMPARE(child->GetView()->textCursor().blockNumber(), 1);

        // Searching up from the start goes on from the end.
        child->GetView()->moveCursor(QTextCursor::Start);
        find.m_findText->setText(QStringLiteral("rations"));
        find.m_searchUp->setChecked(true);
        QVERIFY(find.FindNext());
        QCOMPARE(child->GetView()->textCursor().blockNumber(), 2);
        // F3 without the dialog repeats the search.
        child->GetView()->moveCursor(QTextCursor::Start);
        QVERIFY(CFindReplaceDialog::FindAgain(child->GetView()));
        QCOMPARE(child->GetView()->textCursor().selectedText(), QStringLiteral("rations"));

        // Nothing found: the user is told, the cursor stays.
        {
            testing_support::MessageRecorder recorder;
            find.m_findText->setText(QStringLiteral("silage"));
            QVERIFY(!find.FindNext());
            QCOMPARE(recorder.messages(), std::vector<std::string>{"Cannot find \"silage\"."});
            QCOMPARE(child->GetView()->textCursor().selectedText(), QStringLiteral("rations"));
        }

        CFindReplaceDialog replace(child->GetView(), true);
        replace.m_findText->setText(QStringLiteral("ration"));
        replace.m_replaceText->setText(QStringLiteral("diet"));
        replace.m_wholeWord->setChecked(true);
        QCOMPARE(replace.ReplaceAll(), 2);
        QCOMPARE(child->GetView()->toPlainText(),
                 QStringLiteral("Year 1: diet\nYear 2: diet\nYear 3: rations\n"));
    }

    // A narrow title bar gives way in this order: the folder's path to its
    // last part, the run's prefix, the folder, the end of the note "file
    // deleted", the note; the file's name and the edit mark stay whole
    // while they fit, and then the name loses the end of its stem, never
    // its extension.
    void fittedTitleGivesWayInOrder() {
        const QFontMetrics metrics(QFont(QStringLiteral("Sans Serif"), 9));
        const QString title = QStringLiteral("SUMMARY OUTPUT - feedlot.SMR");
        const QStringList notes{QStringLiteral("in /home/user/farms/dairy one"),
                                QStringLiteral("file deleted")};
        const QString ellipsis(QChar(0x2026));
        const QStringList forms{
            "SUMMARY OUTPUT - feedlot.SMR (in /home/user/farms/dairy one, file deleted)*",
            "SUMMARY OUTPUT - feedlot.SMR (in " + ellipsis + "/dairy one, file deleted)*",
            "feedlot.SMR (in " + ellipsis + "/dairy one, file deleted)*",
            "feedlot.SMR (file deleted)*",
        };
        for (const QString& form : forms) {
            const int width = metrics.horizontalAdvance(form);
            QCOMPARE(FittedReportTitle(title, "feedlot.SMR", notes, true, metrics, width), form);
        }
        const QString noteCut =
            FittedReportTitle(title, "feedlot.SMR", notes, true, metrics,
                              metrics.horizontalAdvance(QStringLiteral("feedlot.SMR (file de)*")));
        QVERIFY2(noteCut.startsWith("feedlot.SMR (file") && noteCut.endsWith(ellipsis + ")*"), qPrintable(noteCut));
        const int nameWidth = metrics.horizontalAdvance(QStringLiteral("feedlot.SMR*"));
        QCOMPARE(FittedReportTitle(title, "feedlot.SMR", notes, true, metrics, nameWidth),
                 QStringLiteral("feedlot.SMR*"));
        // Narrower, as much of the stem as fits, then "…", the extension and
        // the mark.
        for (int width = metrics.horizontalAdvance(ellipsis + ".SMR*"); width < nameWidth; ++width) {
            const QString shown = FittedReportTitle(title, "feedlot.SMR", notes, true, metrics, width);
            const QString stem = shown.left(shown.indexOf(ellipsis));
            QVERIFY2(shown == stem + ellipsis + ".SMR*" && QStringLiteral("feedlot").startsWith(stem) &&
                         metrics.horizontalAdvance(shown) <= width,
                     qPrintable(QStringLiteral("%1 in %2").arg(shown).arg(width)));
        }
        // A title without a file or notes is the title.
        QCOMPARE(FittedReportTitle("Ravo2", QString(), {}, false, metrics, 1000), QStringLiteral("Ravo2"));
    }

    // The report prints in its font, on as many pages as it needs: here to a
    // PDF file, as on a machine without printer, offered under the name of
    // the report's file, whatever the window's title.
    void printedToPdf() {
        std::string text;
        for (int line = 1; line <= 150; ++line) text += "\tRow " + std::to_string(line) + "\t1.5\n";
        WriteFile(m_folder->file("LONG.RPT"), text);
        CChildFrame* child = Open("LONG.RPT");
        child->GetDocument()->SetTitle(QStringLiteral("FULL OUTPUT - LONG.RPT"));
        PrintAnswers answers;
        answers.pdfFileName = Path("LONG.pdf");
        QAction* print = child->m_wndToolBar->actions().value(3);
        QCOMPARE(print->text(), QStringLiteral("Print"));
        QVERIFY(print->isEnabled());
        print->trigger();
        QCOMPARE(answers.pdfRequests, 1);
        QCOMPARE(answers.lastProposedPdfName, QStringLiteral("LONG.pdf"));
        const int pages = PdfPageCount(answers.pdfFileName);
        // 150 lines of 13 pixels at 96 dpi fill more than one letter page.
        QVERIFY2(pages >= 2 && pages <= 6, qPrintable(QString::number(pages)));

        PreviewWindow(*child, nullptr);
        QCOMPARE(answers.previewPages, pages);
    }

    // Print and preview show every character of a report: a report whose
    // lines are wider than the page prints in a smaller font (and tab stops)
    // so that its longest line fits the page's width, in portrait and in
    // landscape; a report whose lines fit keeps the view's font; lines too
    // wide even at 5 points print at 5 points and wrap. Seen on the pages the
    // preview draws.
    void printedLinesFitThePage_data() {
        QTest::addColumn<QString>("file");  // a run's output, "" for short lines, "wrapped" for long ones
        QTest::addColumn<int>("orientation");
        const QString pinned = QStringLiteral(FARM_TEST_DATA_DIR "/pinned/dairy_grazing/metric/");
        QTest::newRow("report, portrait") << pinned + "grazing.RPT" << int(QPageLayout::Portrait);
        QTest::newRow("report, landscape") << pinned + "grazing.RPT" << int(QPageLayout::Landscape);
        QTest::newRow("optional file, portrait") << pinned + "grazing.OPT" << int(QPageLayout::Portrait);
        QTest::newRow("short lines") << QString() << int(QPageLayout::Portrait);
        QTest::newRow("lines of 400 characters") << QStringLiteral("wrapped") << int(QPageLayout::Landscape);
    }
    void printedLinesFitThePage() {
        QFETCH(QString, file);
        QFETCH(int, orientation);
        const bool wrapped = file == QLatin1String("wrapped");
        if (file.isEmpty()) {
            WriteFile(m_folder->file("SHORT.RPT"), "\tShort line\t1.5\n\tAnother\t2.5\n");
        } else if (wrapped) {
            std::string text;
            for (int line = 1; line <= 3; ++line) {
                text += "Line " + std::to_string(line) + ":";
                for (int word = 1; word <= 100; ++word) text += " w" + std::to_string(word);
                text += "\n";
            }
            WriteFile(m_folder->file("WIDE.RPT"), text);
        } else {
            QFile::remove(Path("WIDE.RPT"));
            QVERIFY(QFile::copy(file, Path("WIDE.RPT")));
        }
        CChildFrame* child = Open(file.isEmpty() ? "SHORT.RPT" : "WIDE.RPT");
        QVERIFY(child != nullptr);

        QPrinter& shared = SharedPrinter();
        const QPageLayout previousLayout = shared.pageLayout();
        shared.setPageOrientation(static_cast<QPageLayout::Orientation>(orientation));
        std::unique_ptr<RecordingPrinter> pages;
        PrintDialogs dialogs;
        dialogs.preview = [&pages](QPrinter& printer, QWidget*, const PagePainter& paint) {
            pages = std::make_unique<RecordingPrinter>(printer);
            paint(pages.get());
        };
        const PrintDialogs previous = SetPrintDialogs(dialogs);
        PreviewWindow(*child, nullptr);
        SetPrintDialogs(previous);
        shared.setPageLayout(previousLayout);
        QVERIFY(pages != nullptr);

        // Each printed line: its texts (split at the tabs) on one baseline of
        // one page, from its leftmost to its rightmost character.
        struct PrintedLine {
            QString text;
            qreal left = 1e9;
            qreal right = -1e9;
        };
        QMap<QPair<int, qint64>, PrintedLine> printed;
        for (const auto& text : pages->texts()) {
            PrintedLine& line = printed[{text.page, qRound64(text.rect.bottom())}];
            line.text += text.text;
            line.left = std::min(line.left, text.rect.left());
            line.right = std::max(line.right, text.rect.right());
        }
        QVERIFY(!printed.isEmpty());
        const qreal pageWidth = pages->width();
        for (const PrintedLine& line : printed)
            QVERIFY2(line.left >= 0.0 && line.right <= pageWidth,
                     qPrintable(QStringLiteral("\"%1\" printed from %2 to %3 on a page %4 wide")
                                    .arg(line.text.trimmed().left(60))
                                    .arg(line.left)
                                    .arg(line.right)
                                    .arg(pageWidth)));
        auto characters = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
        const qreal viewPoints = child->GetView()->font().pixelSize() * 72.0 / 96.0;
        const qreal printedPoints = pages->texts().front().font.pointSizeF();
        if (wrapped) {
            // Every character, in order, each line on more than one (the
            // page numbers aside).
            QString all;
            for (const auto& text : pages->texts())
                if (text.text != QString::number(text.page)) all += text.text;
            QCOMPARE(characters(all), characters(child->GetView()->toPlainText()));
            QVERIFY2(printed.size() > 3, qPrintable(QString::number(printed.size())));
            QCOMPARE(printedPoints, 5.0);
            return;
        }
        // Every line of the file is printed whole: the longest, the report's
        // "Housing+storage" and "Total" columns among them.
        QSet<QString> printedTexts;
        for (const PrintedLine& line : printed) printedTexts.insert(characters(line.text));
        for (const QString& line : child->GetView()->toPlainText().split(QLatin1Char('\n')))
            QVERIFY2(characters(line).isEmpty() || printedTexts.contains(characters(line)), qPrintable(line));

        // The font: the view's own (its pixels as points at 96 dpi) when the
        // lines fit, smaller when they do not.
        if (file.isEmpty())
            QCOMPARE(printedPoints, viewPoints);
        else
            QVERIFY(printedPoints < viewPoints);
    }

private:
    QString Path(const char* name) const { return QString::fromStdString(m_folder->file(name).string()); }

    CChildFrame* Open(const char* name) {
        auto* child = new CChildFrame;
        if (!child->GetDocument()->OnOpenDocument(Path(name))) {
            delete child;
            return nullptr;
        }
        m_area->addSubWindow(child);
        child->show();
        return child;
    }

    std::unique_ptr<ScratchFolder> m_folder;
    std::unique_ptr<ModalWatcher> m_watcher;
    std::unique_ptr<QMdiArea> m_area;
};

QTEST_MAIN(ReportViewTest)
#include "report_view_test.moc"
