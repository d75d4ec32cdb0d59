// What a new user meets on a 640 x 480 screen when a file cannot be written
// or a path is given from elsewhere: a save beyond a file size limit (the
// farm file, an edited report) and a print into a PDF file beyond it fail
// with their reason and leave the file whole, a relative farm path on the
// command line is read from the folder the program was started in, printing
// into a PDF file and a report's Save As that cannot be written say why, and
// report windows of two farms in two folders, or of a file a later run
// deleted, are told apart by their titles.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPicture>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTextDocument>

#include <csignal>
#include <memory>
#include <optional>
#include <string>

#include "farmdata/file_replacement.h"
#include "farmdata/platform.h"
#include "farmdata/run_state.h"
#include "farmdata/text.h"
#include "support/print_answers.h"
#include "support/recording_printer.h"
#include "support/ui_support.h"
#include "test_support.h"
#include "ui/commands.h"
#include "ui/file_names.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
#include "ui/printing/print_seam.h"
#include "ui/report_view.h"
#include "ui/run_sim.h"
#include "ui/window_placement.h"

using namespace ui_testing;
using testing_support::ScratchFolder;

namespace {

QString Folder(const ScratchFolder& folder) {
    return QString::fromStdString(folder.path().string()) + QLatin1Char('/');
}

// A report of about 24 kB, as a dairy's full report is.
std::string LongReport() {
    std::string text;
    for (int line = 0; text.size() < 24000; ++line)
        text += "\tAmmonia year " + std::to_string(line) + "          12.5        13.25        14.0\n";
    return text;
}

// The file names `folder` holds, but the temporary files of a save.
QStringList TemporaryFiles(const ScratchFolder& folder) {
    return QDir(Folder(folder)).entryList(QStringList{QStringLiteral("*.tmp")}, QDir::Files);
}

constexpr unsigned kChildSeconds = 60;

// Prints a long report into the PDF file `path`; false when the file is no
// PDF file then.
bool WriteReportPdf(const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QTextDocument text;
    text.setPlainText(QString::fromStdString(LongReport()));
    text.print(&printer);
    return PdfPageCount(path) > 0;
}

// The text the title bar of `window` shows, as it is painted.
QString TitleBarText(QMdiSubWindow& window) {
    RecordingPrinter printer(SharedPrinter());
    QPicture picture;
    window.render(&picture);
    QPainter painter(&printer);
    painter.drawPicture(0, 0, picture);
    painter.end();
    QString text;
    // The picture is drawn to the printer's scale; the title bar is at its top.
    const qreal bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) *
                      qreal(printer.logicalDpiY()) / window.logicalDpiY();
    // An active window's title is drawn twice by some styles (a shadow,
    // then the text): the first line drawn is the whole title.
    const auto& texts = printer.texts();
    for (const RecordingEngine::Text& item : texts)
        if (item.rect.top() < bar && item.rect.top() == texts.front().rect.top()) text += item.text;
    return text;
}

}  // namespace

class SavesAndWindowsTest : public FreshProfileTest {
    Q_OBJECT

private slots:
    // A save that goes beyond a file size limit set on the program (as
    // prlimit sets it) fails with "File too large": the program goes on, the
    // file keeps every byte it had and no temporary file is left. The child
    // process meets the limit with the signal of such a write at its
    // default, as a user's program does.
    void aSaveBeyondAFileSizeLimitKeepsTheFile_data() {
        QTest::addColumn<bool>("report");
        QTest::newRow("farm file") << false;
        QTest::newRow("edited report") << true;
    }
    void aSaveBeyondAFileSizeLimitKeepsTheFile() {
        QFETCH(bool, report);
        ScratchFolder data;
        QVERIFY(ProfileExampleDairy(Folder(data)));
        const QString farm = Folder(data) + "dairy_confined.frm";
        const QString reportFile = Folder(data) + "grazing.RPT";
        testing_support::WriteFile(data.file("grazing.RPT"), LongReport());
        const std::string before = testing_support::ReadFile(
            report ? data.file("grazing.RPT") : data.file("dairy_confined.frm"));

        const std::optional<std::string> said = testing_support::TextFromChild(
            [&] {
                // The program starts with the signal at its default.
                std::signal(SIGXFSZ, SIG_DFL);
                CNexulApp app(QStringList{QStringLiteral("farm_emissions")});
                if (!app.InitInstance()) return std::string("no start");
                std::string messages;
                platform::SetMessageHandler([&messages](const std::string& text) { messages += text + "\n"; });
                CMainFrame& frame = *app.MainFrame();
                CNexulDoc* document = report ? frame.OpenReportDocument(reportFile) : nullptr;
                if (report && document == nullptr) return std::string("no report");
                if (report) qobject_cast<CNexulView*>(document->parent())->appendPlainText("edited");
                SetFileChooser([&](const FileRequest&) { return farm; });
                // The limit set from outside on the running program.
                if (!testing_support::LimitFileSizeOnly(8192)) return std::string("no limit");
                if (report)
                    document->DoFileSave();
                else
                    frame.Action(Command::SaveFarmFile)->trigger();
                return messages;
            },
            kChildSeconds);
        QVERIFY2(said.has_value(), "the program ended at the limit");
        QVERIFY2(QString::fromStdString(*said).contains(QStringLiteral("File too large")), said->c_str());
        QCOMPARE(testing_support::ReadFile(report ? data.file("grazing.RPT") : data.file("dairy_confined.frm")),
                 before);
        QCOMPARE(TemporaryFiles(data), QStringList());
    }

    // Printing a report into a PDF file beyond a file size limit set on the
    // program fails with "File too large": a PDF file that was there keeps
    // every byte and still reads, none is made where there was none, and no
    // temporary file is left; so with no printer (the PDF file asked for) and
    // with a printer that prints into a file.
    void aPrintBeyondAFileSizeLimitKeepsThePdf_data() {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("printer");
        QTest::newRow("over a PDF file") << true << false;
        QTest::newRow("into a new PDF file") << false << false;
        QTest::newRow("printer printing over a PDF file") << true << true;
    }
    void aPrintBeyondAFileSizeLimitKeepsThePdf() {
        QFETCH(bool, existing);
        QFETCH(bool, printer);
        ScratchFolder data;
        QVERIFY(ProfileExampleDairy(Folder(data)));
        const QString reportFile = Folder(data) + "grazing.RPT";
        testing_support::WriteFile(data.file("grazing.RPT"), LongReport());
        const QString pdf = Folder(data) + "grazing.pdf";
        if (existing) QVERIFY(WriteReportPdf(pdf));
        const std::string before =
            existing ? testing_support::ReadFile(data.file("grazing.pdf")) : std::string();

        const std::optional<std::string> said = testing_support::TextFromChild(
            [&] {
                std::signal(SIGXFSZ, SIG_DFL);
                CNexulApp app(QStringList{QStringLiteral("farm_emissions")});
                if (!app.InitInstance()) return std::string("no start");
                std::string messages;
                platform::SetMessageHandler(
                    [&messages](const std::string& text) { messages += text + "\n"; });
                CMainFrame& frame = *app.MainFrame();
                if (frame.OpenReportDocument(reportFile) == nullptr) return std::string("no report");
                PrintAnswers answers;
                answers.printerInstalled = printer;
                answers.printerFile = pdf;
                answers.pdfFileName = pdf;
                if (!testing_support::LimitFileSizeOnly(8192)) return std::string("no limit");
                frame.Action(Command::Print)->trigger();
                return messages;
            },
            kChildSeconds);
        QVERIFY2(said.has_value(), "the program ended at the limit");
        QCOMPARE(QString::fromStdString(*said),
                 "Printing into the PDF file " + pdf + " failed: File too large." +
                     (existing ? " The file is as it was.\n" : " No file was made.\n"));
        if (existing) {
            QCOMPARE(testing_support::ReadFile(data.file("grazing.pdf")), before);
            QVERIFY(PdfPageCount(pdf) > 0);
        } else {
            QVERIFY(!QFileInfo::exists(pdf));
        }
        QCOMPARE(TemporaryFiles(data), QStringList());
    }

    // The preview window's Print into a PDF file beyond a file size limit
    // fails as Print does: "File too large", and the PDF file there keeps
    // every byte; the preview shows its pages as ever.
    void aPrintFromThePreviewBeyondAFileSizeLimitKeepsThePdf() {
        ScratchFolder data;
        QVERIFY(ProfileExampleDairy(Folder(data)));
        const QString reportFile = Folder(data) + "grazing.RPT";
        testing_support::WriteFile(data.file("grazing.RPT"), LongReport());
        const QString pdf = Folder(data) + "grazing.pdf";
        QVERIFY(WriteReportPdf(pdf));
        const std::string before = testing_support::ReadFile(data.file("grazing.pdf"));

        const std::optional<std::string> said = testing_support::TextFromChild(
            [&] {
                std::signal(SIGXFSZ, SIG_DFL);
                CNexulApp app(QStringList{QStringLiteral("farm_emissions")});
                if (!app.InitInstance()) return std::string("no start");
                std::string messages;
                platform::SetMessageHandler(
                    [&messages](const std::string& text) { messages += text + "\n"; });
                CMainFrame& frame = *app.MainFrame();
                if (frame.OpenReportDocument(reportFile) == nullptr) return std::string("no report");
                auto* window = qobject_cast<CChildFrame*>(frame.MdiArea()->activeSubWindow());
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                QPrintPreviewWidget preview(&printer);
                QObject::connect(
                    &preview, &QPrintPreviewWidget::paintRequested, &preview, [window](QPrinter* target) {
                        PaintPreviewRequest(target, [window](QPrinter* pages) { window->PaintPages(pages); });
                    });
                preview.show();
                preview.updatePreview();
                if (preview.pageCount() < 2) return std::string("no pages");
                if (!testing_support::LimitFileSizeOnly(8192)) return std::string("no limit");
                preview.print();
                return messages;
            },
            kChildSeconds);
        QVERIFY2(said.has_value(), "the program ended at the limit");
        QCOMPARE(QString::fromStdString(*said),
                 "Printing into the PDF file " + pdf + " failed: File too large. The file is as it was.\n");
        QCOMPARE(testing_support::ReadFile(data.file("grazing.pdf")), before);
        QCOMPARE(TemporaryFiles(data), QStringList());
    }

    // "cd some/folder; farm_emissions data/farm.frm" reads some/folder/data/
    // farm.frm, whether or not the profile names a farm of its own (in
    // another folder), and the farm's folder becomes the data folder.
    void aRelativeCommandLinePathIsReadFromTheStartFolder_data() {
        QTest::addColumn<bool>("profileFarm");
        QTest::newRow("fresh profile") << false;
        QTest::newRow("existing profile") << true;
    }
    void aRelativeCommandLinePathIsReadFromTheStartFolder() {
        QFETCH(bool, profileFarm);
        ScratchFolder elsewhere(false);
        if (profileFarm) QVERIFY(ProfileExampleDairy(Folder(elsewhere)));
        ScratchFolder start;  // the current folder
        QVERIFY(QDir(Folder(start)).mkdir("data"));
        const QString farmFolder = Folder(start) + "data/";
        QVERIFY(CopyExampleWeather(farmFolder));
        FarmRecord commandLine = SmallFarm("dairy_region.wth", "CMDLINE", 2, 60, 3);
        QVERIFY(WriteFarm(farmFolder + "farm.frm", commandLine));

        m_watcher->clear();
        CNexulApp app(QStringList{QStringLiteral("farm_emissions"), QStringLiteral("data/farm.frm")});
        QVERIFY(app.InitInstance());
        CMainFrame& frame = *app.MainFrame();
        QCOMPARE(m_watcher->messages(), QStringList());
        QCOMPARE(FarmLoaded, 1);
        QCOMPARE(FieldText(frame.m_farmRecord.OutputBaseName), std::string_view("CMDLINE"));
        QCOMPARE(frame.FarmFileLocation(), farmFolder + "farm.frm");
        QCOMPARE(frame.GetDataDir(), farmFolder);
        frame.close();
        app.ExitInstance();
    }

    // Printing into a PDF file in a folder that cannot be written (here a
    // name under a plain file) makes no file and says why.
    void aPdfFileThatCannotBeWrittenSaysWhy() {
        ScratchApplication started;
        QVERIFY(started.Start());
        CMainFrame& frame = started.Frame();
        testing_support::WriteFile(started.data.file("A.SMR"), "summary\n");
        testing_support::WriteFile(started.data.file("plain"), "not a folder\n");
        QVERIFY(frame.OpenReportDocument(started.folder + "A.SMR") != nullptr);
        PrintAnswers answers;
        const QString pdf = started.folder + "plain/A.pdf";
        answers.pdfFileName = pdf;
        MessageLog log;
        frame.Action(Command::Print)->trigger();
        QCOMPARE(answers.pdfRequests, 1);
        QCOMPARE(log.messages(),
                 QStringList{"The PDF file " + pdf + " cannot be written: Not a directory."});
    }

    // A report's Save As that cannot write gives the system's reason, as the
    // farm file's save does, and the window keeps its file and edits.
    void aReportSaveAsThatFailsSaysWhy() {
        ScratchApplication started;
        QVERIFY(started.Start());
        CMainFrame& frame = started.Frame();
        testing_support::WriteFile(started.data.file("A.SMR"), "summary\n");
        testing_support::WriteFile(started.data.file("plain"), "not a folder\n");
        CNexulDoc* document = frame.OpenReportDocument(started.folder + "A.SMR");
        QVERIFY(document != nullptr);
        qobject_cast<CNexulView*>(document->parent())->appendPlainText("edited");
        const QString target = started.folder + "plain/B.SMR";
        const FileChooser previous = SetFileChooser([&](const FileRequest&) { return target; });
        MessageLog log;
        QVERIFY(!document->DoSave(QString()));
        SetFileChooser(previous);
        QCOMPARE(log.messages(),
                 QStringList{"Failed to save document " + target + ".\n" + target + ": Not a directory"});
        QCOMPARE(document->GetPathName(), started.folder + "A.SMR");
        QVERIFY(document->IsModified());
        qobject_cast<CNexulView*>(document->parent())->document()->setModified(false);
    }

    // A report window with edits, saved over its file after a later run
    // rewrote the file, asks before replacing it, as an editor does: No
    // keeps the run's file and the window's edits, Yes saves the window's
    // text. A file as the window read or saved it is saved without a
    // question. The window keeps its title, what the run put before the
    // file's name with it.
    void aReportSavedOverANewerFileAsksFirst() {
        ScratchFolder data;
        SetProfileFolders(Folder(data));
        const QString path = Folder(data) + "confined.SMR";
        testing_support::WriteFile(data.file("confined.SMR"), "Cows 100\n");
        CNexulApp app(QStringList{QStringLiteral("farm_emissions")});
        QVERIFY(app.InitInstance());
        CMainFrame& frame = *app.MainFrame();
        CRunSim::SetOutputDocTitle(frame.OpenReportDocument(path), 3);
        auto* window = qobject_cast<CChildFrame*>(frame.MdiArea()->activeSubWindow());
        QVERIFY(window != nullptr);
        const QString title = QStringLiteral("SUMMARY OUTPUT - confined.SMR[*]");
        QCOMPARE(window->windowTitle(), title);
        CNexulView* view = window->GetView();
        QTest::keyClicks(view, "Ammonia ");
        const std::string edited = view->toPlainText().toStdString();
        // The later run writes its file beside it and renames it over it.
        QVERIFY(SaveOver(path.toStdString(), "Cows 150\n"));

        m_watcher->clear();
        m_watcher->answerNext(QMessageBox::No);
        frame.Action(Command::FileSave)->trigger();
        const QString asked = QDir::toNativeSeparators(path) +
                              " has been changed on disk since this window read it (another run may have "
                              "written it).\nReplace what the file holds now with this window's text?";
        QCOMPARE(m_watcher->messages(), QStringList{asked});
        QCOMPARE(testing_support::ReadFile(data.file("confined.SMR")), std::string("Cows 150\n"));
        QVERIFY(window->isWindowModified());

        m_watcher->answerNext(QMessageBox::Yes);
        frame.Action(Command::FileSave)->trigger();
        QCOMPARE(m_watcher->messages(), (QStringList{asked, asked}));
        QCOMPARE(testing_support::ReadFile(data.file("confined.SMR")), edited);
        QVERIFY(!window->isWindowModified());
        QCOMPARE(window->windowTitle(), title);

        QTest::keyClicks(view, "NH3 ");
        frame.Action(Command::FileSave)->trigger();
        QCOMPARE(m_watcher->messages().size(), 2);
        QCOMPARE(testing_support::ReadFile(data.file("confined.SMR")), view->toPlainText().toStdString());
        QCOMPARE(window->windowTitle(), title);
        frame.close();
        app.ExitInstance();
    }

    // The full reports of two farms of one output name in two folders are
    // told apart by their folders, in their titles and so in the Window menu;
    // alone, a window is titled by its file only. A window whose file a
    // later run deleted says so.
    void reportWindowsAreToldApart() {
        ScratchApplication started;
        QVERIFY(started.Start());
        CMainFrame& frame = started.Frame();
        for (const char* folder : {"a", "b"}) {
            QVERIFY(QDir(started.folder).mkdir(folder));
            testing_support::WriteFile(started.data.file(std::string(folder) + "/confined.RPT"), "report\n");
        }
        const QString first = started.folder + "a/confined.RPT";
        const QString second = started.folder + "b/confined.RPT";
        CRunSim::SetOutputDocTitle(frame.OpenReportDocument(first), 2);
        QMdiSubWindow* firstWindow = frame.MdiArea()->activeSubWindow();
        QCOMPARE(firstWindow->windowTitle(), QStringLiteral("FULL OUTPUT - confined.RPT[*]"));
        CRunSim::SetOutputDocTitle(frame.OpenReportDocument(second), 2);
        QMdiSubWindow* secondWindow = frame.MdiArea()->activeSubWindow();
        QCOMPARE(firstWindow->windowTitle(),
                 "FULL OUTPUT - confined.RPT (in " + QDir::toNativeSeparators(started.folder + "a") + ")[*]");
        QCOMPARE(secondWindow->windowTitle(),
                 "FULL OUTPUT - confined.RPT (in " + QDir::toNativeSeparators(started.folder + "b") + ")[*]");

        firstWindow->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCOMPARE(secondWindow->windowTitle(), QStringLiteral("FULL OUTPUT - confined.RPT[*]"));

        QVERIFY(QFile::remove(second));
        frame.ForgetRemovedFile(second);
        QCOMPARE(secondWindow->windowTitle(), QStringLiteral("FULL OUTPUT - confined.RPT (file deleted)[*]"));
    }

    // After a second run the file opens beside the window that holds the
    // user's edits: the two are told apart in their titles, and so in the
    // Window menu, numbered as they opened. Once the edited one is saved
    // over the file, the other, which holds no edits, shows what the file
    // holds now; so do both when another program changed the file while
    // the program was in the background. Alone again, a window is titled by
    // its file.
    void twoWindowsOfOneFile() {
        ScratchApplication started;
        QVERIFY(started.Start());
        CMainFrame& frame = started.Frame();
        const QString path = started.folder + "AB.SMR";
        testing_support::WriteFile(started.data.file("AB.SMR"), "first run\n");
        CRunSim::SetOutputDocTitle(frame.OpenReportDocument(path), 3);
        auto* edited = qobject_cast<CChildFrame*>(frame.MdiArea()->activeSubWindow());
        QVERIFY(edited != nullptr);
        QTest::keyClicks(edited->GetView(), "my note ");
        QVERIFY(SaveOver(path.toStdString(), "second run\n"));
        CRunSim::SetOutputDocTitle(frame.OpenReportDocument(path), 3);
        auto* fresh = qobject_cast<CChildFrame*>(frame.MdiArea()->activeSubWindow());
        QVERIFY(fresh != nullptr && fresh != edited);
        QCOMPARE(fresh->GetView()->toPlainText(), QStringLiteral("second run\n"));

        auto windowMenu = [&frame] {
            QMenu* window = nullptr;
            for (QAction* action : frame.menuBar()->actions())
                if (action->text() == QStringLiteral("&Window")) window = action->menu();
            QStringList entries;
            if (window == nullptr) return entries;
            emit window->aboutToShow();
            for (QAction* action : window->actions())
                if (action->property("windowList").toBool() && !action->isSeparator())
                    entries.append(action->text());
            return entries;
        };
        auto titles = [&] { return QStringList{ShownTitle(*edited), ShownTitle(*fresh)}; };
        const QStringList numbered{"SUMMARY OUTPUT - AB.SMR (window 1)", "SUMMARY OUTPUT - AB.SMR (window 2)"};
        QCOMPARE(titles(), (QStringList{numbered.at(0) + "*", numbered.at(1)}));
        QCOMPARE(windowMenu(), (QStringList{"&1 " + numbered.at(0) + "*", "&2 " + numbered.at(1)}));

        // The edited window saved over the run's file, as asked.
        frame.MdiArea()->setActiveSubWindow(edited);
        started.watcher.answerNext(QMessageBox::Yes);
        frame.Action(Command::FileSave)->trigger();
        const QString saved = edited->GetView()->toPlainText();
        QVERIFY(saved.contains(QStringLiteral("my note")));
        QCOMPARE(QString::fromStdString(testing_support::ReadFile(started.data.file("AB.SMR"))), saved);
        QCOMPARE(fresh->GetView()->toPlainText(), saved);
        QVERIFY(!fresh->GetDocument()->IsModified());
        QCOMPARE(titles(), numbered);

        // Another program rewrites the file while the program is in the
        // background.
        QWidget elsewhere;
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QVERIFY(SaveOver(path.toStdString(), "third run\n"));
        QApplication::setActiveWindow(&frame);
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QCOMPARE(edited->GetView()->toPlainText(), QStringLiteral("third run\n"));
        QCOMPARE(fresh->GetView()->toPlainText(), QStringLiteral("third run\n"));
        QCOMPARE(titles(), numbered);

        // One of them, edited, saved as another file: it shows what it
        // saved, under that file's name, and the other its own file.
        QTest::keyClicks(edited->GetView(), "copied ");
        const QString copied = edited->GetView()->toPlainText();
        const FileChooser previous =
            SetFileChooser([&](const FileRequest&) { return started.folder + "copy.SMR"; });
        QVERIFY(edited->GetDocument()->DoSave(QString()));
        SetFileChooser(previous);
        QCOMPARE(edited->GetView()->toPlainText(), copied);
        QCOMPARE(fresh->GetView()->toPlainText(), QStringLiteral("third run\n"));
        QCOMPARE(titles(), (QStringList{"SUMMARY OUTPUT - copy.SMR", "SUMMARY OUTPUT - AB.SMR"}));

        edited->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCOMPARE(ShownTitle(*fresh), QStringLiteral("SUMMARY OUTPUT - AB.SMR"));
    }

    // The question on closing a report window with edits names its folder,
    // which tells it from a window of the same title from another folder.
    void theCloseQuestionNamesTheFolder() {
        ScratchFolder data;
        SetProfileFolders(Folder(data));
        CNexulApp app(QStringList{QStringLiteral("farm_emissions")});
        QVERIFY(app.InitInstance());
        CMainFrame& frame = *app.MainFrame();
        QList<CChildFrame*> windows;
        for (const char* folder : {"a", "b"}) {
            QVERIFY(QDir(Folder(data)).mkdir(folder));
            const QString path = Folder(data) + folder + "/confined.SMR";
            testing_support::WriteFile(path.toStdString(), "summary\n");
            CRunSim::SetOutputDocTitle(frame.OpenReportDocument(path), 3);
            windows.append(qobject_cast<CChildFrame*>(frame.MdiArea()->activeSubWindow()));
            windows.constLast()->GetView()->appendPlainText("edited");
        }
        m_watcher->clear();
        m_watcher->answerNext(QMessageBox::Cancel);
        QVERIFY(!windows.at(0)->OnFileClose());
        QCOMPARE(m_watcher->messages(), QStringList{"Save changes to SUMMARY OUTPUT - confined.SMR in " +
                                                    QDir::toNativeSeparators(Folder(data) + "a") + "?"});
        for (CChildFrame* window : std::as_const(windows)) window->GetView()->document()->setModified(false);
        frame.close();
        app.ExitInstance();
    }

    // At 640 x 480, in cascade and in tile, the title bar of every report
    // window shows its file's name and its state whole: the edit mark and
    // "file deleted".
    void titleBarsKeepTheNameAndTheState_data() {
        QTest::addColumn<int>("arrangement");
        QTest::newRow("cascade") << int(Command::WindowCascade);
        QTest::newRow("tile") << int(Command::WindowTile);
    }
    void titleBarsKeepTheNameAndTheState() {
        QFETCH(int, arrangement);
        ScratchApplication started;
        QVERIFY(started.Start());
        CMainFrame& frame = started.Frame();
        struct Window {
            const char* folder;
            const char* file;
            int kind;  // the run's title prefix (CRunSim::SetOutputDocTitle)
            bool edited;
            bool deleted;
        };
        const Window windows[] = {
            {"dairy farm one", "feedlot.SMR", 3, true, false},
            {"dairy farm two", "feedlot.SMR", 3, false, false},
            {"dairy farm one", "feedlot.RPT", 2, false, true},
            {"dairy farm one", "feedlot.PAR", 5, true, false},
            {"dairy farm one", "warning.msg", 4, false, true},
        };
        QList<CChildFrame*> frames;
        for (const Window& window : windows) {
            const QString folder = started.folder + window.folder;
            QDir().mkpath(folder);
            const QString path = folder + "/" + window.file;
            testing_support::WriteFile(path.toStdString(), "report\n");
            CNexulDoc* document = frame.OpenReportDocument(path);
            QVERIFY(document != nullptr);
            CRunSim::SetOutputDocTitle(document, window.kind);
            if (window.edited) qobject_cast<CNexulView*>(document->parent())->appendPlainText("edited");
            frames.append(qobject_cast<CChildFrame*>(frame.MdiArea()->activeSubWindow()));
        }
        for (const Window& window : windows) {
            if (!window.deleted) continue;
            const QString path = started.folder + window.folder + "/" + window.file;
            QVERIFY(QFile::remove(path));
            frame.ForgetRemovedFile(path);
        }
        frame.Action(arrangement)->trigger();
        QCoreApplication::processEvents();

        for (qsizetype i = 0; i < frames.size(); ++i) {
            const Window& window = windows[i];
            const QString shown = TitleBarText(*frames.at(i));
            QVERIFY2(shown.contains(QLatin1String(window.file)), qPrintable(shown));
            QVERIFY2(shown.contains(QStringLiteral("file deleted")) == window.deleted, qPrintable(shown));
            QVERIFY2(shown.endsWith(QLatin1Char('*')) == window.edited, qPrintable(shown));
            QVERIFY2(QFontMetrics(frames.at(i)->font()).horizontalAdvance(shown) <= frames.at(i)->width(),
                     qPrintable(shown));
        }
        // The tiles do not overlap.
        if (arrangement == int(Command::WindowTile))
            for (qsizetype i = 0; i < frames.size(); ++i)
                for (qsizetype j = i + 1; j < frames.size(); ++j)
                    QVERIFY(!frames.at(i)->geometry().intersects(frames.at(j)->geometry()));
        for (CChildFrame* child : std::as_const(frames)) child->GetView()->document()->setModified(false);
    }

    // At 640 x 480, tiled, the windows of one run (one output name, "BP")
    // tell their files apart: every title bar shows its file's extension,
    // and the whole name wherever the bar has room for it and its edit mark
    // (measured in the title bar's own font), else the name's start; with
    // the files deleted, also the start of "(file deleted)" where it fits.
    void tiledWindowsOfOneRunTellTheirFiles() {
        ScratchApplication started;
        QVERIFY(started.Start());
        CMainFrame& frame = started.Frame();
        struct Window {
            const char* folder;
            const char* file;
            int kind;  // the run's title prefix (CRunSim::SetOutputDocTitle)
            bool edited;
        };
        // Two farms' runs under one output name.
        const Window windows[] = {
            {"farm one", "BP.OPT", 1, false}, {"farm one", "BP.RPT", 2, true},
            {"farm one", "BP.SMR", 3, false}, {"farm one", "BP.PAR", 5, true},
            {"farm one", "warning.msg", 4, false}, {"farm two", "BP.OPT", 1, false},
            {"farm two", "BP.RPT", 2, false}, {"farm two", "BP.SMR", 3, true},
            {"farm two", "BP.PAR", 5, false}, {"farm two", "warning.msg", 4, false},
        };
        QList<CChildFrame*> frames;
        for (const Window& window : windows) {
            QDir().mkpath(started.folder + window.folder);
            const QString path = started.folder + window.folder + "/" + window.file;
            testing_support::WriteFile(path.toStdString(), "report\n");
            CNexulDoc* document = frame.OpenReportDocument(path);
            QVERIFY(document != nullptr);
            CRunSim::SetOutputDocTitle(document, window.kind);
            if (window.edited) qobject_cast<CNexulView*>(document->parent())->appendPlainText("edited");
            frames.append(qobject_cast<CChildFrame*>(frame.MdiArea()->activeSubWindow()));
        }
        for (const bool deleted : {false, true}) {
            if (deleted)
                for (const Window& window : windows) {
                    const QString path = started.folder + window.folder + "/" + window.file;
                    QFile::remove(path);
                    frame.ForgetRemovedFile(path);
                }
            frame.Action(Command::WindowTile)->trigger();
            QCoreApplication::processEvents();
            for (qsizetype i = 0; i < frames.size(); ++i) {
                const Window& window = windows[i];
                CChildFrame& child = *frames.at(i);
                const QString shown = TitleBarText(child);
                const QString name = QString::fromLatin1(window.file);
                const QString extension = name.mid(name.lastIndexOf(QLatin1Char('.')));
                const QString mark = window.edited ? QStringLiteral("*") : QString();
                // The room the bar's label has, in the font the bar is drawn in.
                QStyleOptionTitleBar bar;
                bar.initFrom(&child);
                bar.titleBarFlags = child.windowFlags();
                bar.subControls = QStyle::SC_All;
                bar.rect = QRect(0, 0, child.width(),
                                 child.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &child));
                const int label =
                    child.style()
                        ->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, &child)
                        .width();
                const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
                const QString what = QStringLiteral("%1 tiled %2 wide, its label %3: \"%4\"")
                                         .arg(name)
                                         .arg(child.width())
                                         .arg(label)
                                         .arg(shown);
                QVERIFY2(shown.contains(extension), qPrintable(what));
                // 16 pixels: what styles keep free at the label's ends.
                if (metrics.horizontalAdvance(name + mark) <= label - 16)
                    QVERIFY2(shown.contains(name), qPrintable(what));
                else if (metrics.horizontalAdvance(name.left(1) + QChar(0x2026) + extension + mark) <= label - 16)
                    QVERIFY2(shown.startsWith(name.left(1)), qPrintable(what));
                QVERIFY2(shown.endsWith(QLatin1Char('*')) == window.edited, qPrintable(what));
                // The note too, shortened, where the name leaves room for it.
                if (deleted && metrics.horizontalAdvance(name + QStringLiteral(" (") + QChar(0x2026) +
                                                         QStringLiteral(")") + mark) <= label - 16)
                    QVERIFY2(shown.contains(QStringLiteral(" (")), qPrintable(what));
            }
        }
        for (CChildFrame* child : std::as_const(frames)) child->GetView()->document()->setModified(false);
    }
};

UI_TEST_MAIN_ON_SCREEN(SavesAndWindowsTest, 640, 480)
#include "saves_and_windows_test.moc"
