// Help: F1 in each dialog opens the page of its template, every topic the
// program asks for has its page, the help window shows it, and context help
// (Shift+F1) shows the help of what is clicked without acting on it.
#include "ui/help.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <memory>
#include <vector>

#include "support/ui_support.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/input_file.h"
#include "ui/dialogs/table_choices.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
#include "ui/run_sim.h"
#include "ui/sound.h"

using namespace ui_testing;

namespace {

using DialogFactory = std::function<std::unique_ptr<QDialog>()>;

FarmRecord g_farm{};

}  // namespace

Q_DECLARE_METATYPE(DialogFactory)

class HelpTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_previousPlayer = SetSoundPlayer([](const QString&, bool) { return SoundResult::Played; });
    }
    void cleanupTestCase() { SetSoundPlayer(m_previousPlayer); }
    void init() {
        m_topics.clear();
        m_previousHelp = SetHelpHandler([this](int topic) { m_topics.push_back(topic); });
    }
    void cleanup() { SetHelpHandler(m_previousHelp); }

    void dialogF1_data() {
        QTest::addColumn<DialogFactory>("open");
        QTest::addColumn<int>("templateId");
        auto add = [](const char* name, int id, DialogFactory factory) {
            QTest::newRow(name) << factory << id;
        };
        add("run dialog", 148, [] { return std::make_unique<CRunSim>(); });
        add("input selection", 102, [] { return std::make_unique<CInpFile>(&g_farm, nullptr); });
        add("optional tables", 1020, [] { return std::make_unique<COptDlg>(&g_farm); });
        add("report tables", 1014, [] { return std::make_unique<CRptTables>(); });
        add("summary tables", 1019, [] { return std::make_unique<CSmrDlg>(); });
        add("parameter tables", 1032, [] { return std::make_unique<CParTbl>(); });
        add("about box", 100, [] { return std::make_unique<CAboutBox>(); });
        add("acknowledgments", 1012, [] { return std::make_unique<CAcknowledge>(); });
    }
    // F1 on any control of a dialog asks for the dialog's own page.
    void dialogF1() {
        QFETCH(DialogFactory, open);
        QFETCH(int, templateId);
        std::unique_ptr<QDialog> dialog = open();
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QWidget* control = dialog->findChildren<QWidget*>().value(1, dialog.get());
        control->setFocus();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get(), Qt::Key_F1);
        QCOMPARE(m_topics, std::vector<int>{DialogHelpTopic(templateId)});
        QVERIFY(HasHelpPage(DialogHelpTopic(templateId)));
    }

    // Every topic the program names has a page; an unknown topic shows the
    // contents; the help window shows the page asked for.
    void pages() {
        for (int topic : {0, kUserHelpTopic, kReferenceManualTopic, kHelpContentsTopic, DialogHelpTopic(120)})
            QVERIFY2(HasHelpPage(topic), qPrintable(QString::number(topic)));
        QCOMPARE(HelpPage(DialogHelpTopic(9999)), QStringLiteral(":/help/0.html"));
        // The user help says that a crop farm's imported manure makes no gases.
        QFile userHelp(HelpPage(kUserHelpTopic));
        QVERIFY(userHelp.open(QIODevice::ReadOnly));
        const QString userText = QString::fromUtf8(userHelp.readAll()).simplified();
        QVERIFY(userText.contains(
            QStringLiteral("crop farm</b> keeps no animals, and its run skips the manure chain")));
        SetHelpHandler({});
        ShowHelpTopic(DialogHelpTopic(148));
        auto* window = qobject_cast<QTextBrowser*>(HelpWindow());
        QVERIFY(window != nullptr && window->isVisible());
        QCOMPARE(window->source().toString(), QStringLiteral("qrc:/help/131220.html"));
        QVERIFY(window->toPlainText().contains(QStringLiteral("Determine Emissions")));
        delete window;
    }

    // Context help: the next click shows the help of the clicked control's
    // dialog and does not reach the control; Esc leaves the mode.
    void contextHelpOnADialog() {
        CRptTables dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const bool checked = dialog.Box(1)->isChecked();
        EnterContextHelpMode();
        QVERIFY(InContextHelpMode());
        QTest::mouseClick(dialog.Box(1), Qt::LeftButton);
        QVERIFY(!InContextHelpMode());
        QCOMPARE(m_topics, std::vector<int>{DialogHelpTopic(1014)});
        QCOMPARE(dialog.Box(1)->isChecked(), checked);
        // Out of the mode the click acts again.
        QTest::mouseClick(dialog.Box(1), Qt::LeftButton);
        QCOMPARE(dialog.Box(1)->isChecked(), !checked);

        EnterContextHelpMode();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!InContextHelpMode());
        QVERIFY(dialog.isVisible());
        QCOMPARE(m_topics.size(), std::size_t{1});
    }

    // Shift+F1 in the main window, then a click on a toolbar button: the page
    // of what the command opens, and the command does not run.
    void contextHelpOnTheToolbar() {
        ProfileSandbox profile;
        SetProfileFolders(TestProgramFolder());
        ModalWatcher watcher;
        CNexulApp app(QStringList{QStringLiteral("farm_emissions")});
        QVERIFY(app.InitInstance());
        CMainFrame& frame = *app.MainFrame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        watcher.clear();
        auto* toolbar = frame.findChild<QToolBar*>("mainToolBar");
        auto button = [&](int command) {
            return qobject_cast<QToolButton*>(toolbar->widgetForAction(frame.Action(command)));
        };
        QVERIFY(button(Command::SelectInputFiles) != nullptr);

        frame.Action(Command::ContextHelp)->trigger();
        QTest::mouseClick(button(Command::SelectInputFiles), Qt::LeftButton);
        frame.Action(Command::ContextHelp)->trigger();
        QTest::mouseClick(button(Command::Calculate), Qt::LeftButton);
        frame.Action(Command::ContextHelp)->trigger();
        QTest::mouseClick(button(Command::ShowOutputData), Qt::LeftButton);
        QCOMPARE(m_topics, (std::vector<int>{DialogHelpTopic(102), DialogHelpTopic(148), kUserHelpTopic}));
        QCOMPARE(watcher.dialogsSeen(), 0);
        QVERIFY(frame.Documents().isEmpty());
    }

private:
    std::vector<int> m_topics;
    HelpHandler m_previousHelp;
    SoundPlayer m_previousPlayer;
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
