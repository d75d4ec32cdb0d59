// Report documents: opening, saving, closing with and without asking, and
// find and replace in a view.
#include "ui/report_view.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "support/print_answers.h"
#include "support/ui_support.h"
#include "test_support.h"
#include "ui/file_names.h"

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

    // The text comes back byte for byte, tabs and all, under a new name.
    void openEditSaveAs() {
        const std::string text =
            "\tTitle\t\xB0"
            "C\r\n\tRow\t1.5\n";
        WriteFile(m_folder->file("R.RPT"), text);
        CChildFrame* child = Open("R.RPT");
        QVERIFY(child != nullptr);
        CNexulDoc* document = child->GetDocument();
        QCOMPARE(document->GetTitle(), QStringLiteral("R.RPT"));
        QCOMPARE(child->windowTitle(), QStringLiteral("R.RPT"));
        QVERIFY(!document->IsModified());

        const FileChooser previous = SetFileChooser([this](const FileRequest&) { return Path("copy.txt"); });
        QVERIFY(document->DoSave(QString()));
        SetFileChooser(previous);
        QCOMPARE(document->GetTitle(), QStringLiteral("copy.txt"));
        // The edit view keeps lines, not line ends: a CR LF comes back as LF.
        QCOMPARE(ReadFile(m_folder->file("copy.txt")), std::string("\tTitle\t\xB0"
                                                                   "C\n\tRow\t1.5\n"));

        child->GetView()->appendPlainText("more");
        QVERIFY(document->IsModified());
        QVERIFY(document->DoFileSave());
        QVERIFY(!document->IsModified());
        QVERIFY(ReadFile(m_folder->file("copy.txt")).find("more") != std::string::npos);
    }

    void unreadableFileOpensNothing() {
        testing_support::MessageRecorder recorder;
        QVERIFY(Open("absent.RPT") == nullptr);
        QCOMPARE(recorder.messages(), std::vector<std::string>{"Failed to open document."});
    }

    // "&Close" discards edits without asking; the close box asks, and its
    // Cancel keeps the window and the edits.
    void closing() {
        WriteFile(m_folder->file("A.SMR"), "alpha\n");
        CChildFrame* child = Open("A.SMR");
        child->GetView()->appendPlainText("edit");
        m_watcher->answerNext(QMessageBox::Cancel);
        QVERIFY(!child->close());
        QCOMPARE(m_watcher->messages(), QStringList{"Save changes to A.SMR?"});
        QVERIFY(child->isVisible());

        m_watcher->answerNext(QMessageBox::No);
        QVERIFY(child->close());
        QCOMPARE(ReadFile(m_folder->file("A.SMR")), std::string("alpha\n"));

        CChildFrame* again = Open("A.SMR");
        again->GetView()->appendPlainText("edit");
        m_watcher->clear();
        again->OnFileClose();
        QVERIFY(again->isHidden());
        QCOMPARE(m_watcher->messages(), QStringList{});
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

    // The report prints in its font, on as many pages as it needs: here to a
    // PDF file, as on a machine without printer.
    void printedToPdf() {
        std::string text;
        for (int line = 1; line <= 150; ++line) text += "\tRow " + std::to_string(line) + "\t1.5\n";
        WriteFile(m_folder->file("LONG.RPT"), text);
        CChildFrame* child = Open("LONG.RPT");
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
