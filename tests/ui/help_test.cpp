// Help: F1 in each dialog and input sheet opens the page of its own, every
// topic the program asks for has its page, the help window shows it, and
// context help (Shift+F1) shows the help of what is clicked without acting on
// it: a field's page is its sheet's or its dialog's.
#include "ui/help.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "sheets/dialog_farm.h"
#include "support/ui_support.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/input_file.h"
#include "ui/dialogs/table_choices.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
#include "ui/run_sim.h"
#include "ui/sheets/animal_dialogs.h"
#include "ui/sheets/diet_dialogs.h"
#include "ui/sheets/feed_dialogs.h"
#include "ui/sheets/feed_sheet.h"
#include "ui/sheets/herd_sheet.h"
#include "ui/sheets/manure_dialogs.h"
#include "ui/sheets/manure_sheet.h"
#include "ui/sheets/pasture_quality.h"
#include "ui/sheets/silo_dialog.h"
#include "ui/sound.h"

using namespace ui_testing;

namespace {

using DialogFactory = std::function<std::unique_ptr<QDialog>()>;

FarmRecord g_farm{};
// A dairy and a beef farm for the input sheets and their dialogs.
FarmRecord g_dairy = dialog_testing::OddDialogFarm(2, 1);
FarmRecord g_beef = dialog_testing::OddDialogFarm(4, 2);
const float g_siloRow[7] = {0.0f, 6.0f, 20.0f, 0.0f, 0.0f, 0.0f, 0.0f};

// The page's text, as the help window reads it.
QString PageText(int topic) {
    QFile page(HelpPage(topic));
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

// A field of a dialog to click in context-help mode: an edit, else a list,
// else a check box, else any button.
QWidget* SomeField(QDialog& dialog) {
    auto firstVisible = [&dialog](auto* sample) -> QWidget* {
        using Widget = std::remove_pointer_t<decltype(sample)>;
        for (Widget* widget : dialog.findChildren<Widget*>())
            if (widget->isVisible() && widget->isEnabled()) return widget;
        return nullptr;
    };
    if (QWidget* edit = firstVisible(static_cast<QLineEdit*>(nullptr))) return edit;
    if (QWidget* list = firstVisible(static_cast<QComboBox*>(nullptr))) return list;
    if (QWidget* box = firstVisible(static_cast<QCheckBox*>(nullptr))) return box;
    return firstVisible(static_cast<QAbstractButton*>(nullptr));
}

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
        QTest::addColumn<int>("topic");
        auto add = [](const char* name, int topic, DialogFactory factory) {
            QTest::newRow(name) << factory << topic;
        };
        add("run dialog", DialogHelpTopic(148), [] { return std::make_unique<CRunSim>(); });
        add("input selection", DialogHelpTopic(102),
            [] { return std::make_unique<CInpFile>(&g_farm, nullptr); });
        add("optional tables", DialogHelpTopic(1020), [] { return std::make_unique<COptDlg>(&g_farm); });
        add("report tables", DialogHelpTopic(1014), [] { return std::make_unique<CRptTables>(); });
        add("summary tables", DialogHelpTopic(1019), [] { return std::make_unique<CSmrDlg>(); });
        add("parameter tables", DialogHelpTopic(1032), [] { return std::make_unique<CParTbl>(); });
        add("about box", DialogHelpTopic(100), [] { return std::make_unique<CAboutBox>(); });
        add("acknowledgments", DialogHelpTopic(1012), [] { return std::make_unique<CAcknowledge>(); });
        // The input sheets: the page of the command that opens each.
        add("herd sheet, dairy", kHerdSheetHelpTopic, [] { return std::make_unique<CHerdSheet>(g_dairy); });
        add("herd sheet, beef", kHerdSheetHelpTopic, [] { return std::make_unique<CHerdSheet>(g_beef); });
        add("feed sheet", kFeedSheetHelpTopic, [] { return std::make_unique<CPstSheet>(g_dairy); });
        add("manure sheet", kManureSheetHelpTopic, [] { return std::make_unique<CManSheet>(g_dairy); });
        // The dialogs the sheets open.
        add("animal", DialogHelpTopic(1059), [] { return std::make_unique<CDairyChar>(g_dairy); });
        add("breed", DialogHelpTopic(157), [] { return std::make_unique<CBeefChar>(g_beef); });
        add("management options", DialogHelpTopic(155), [] { return std::make_unique<CBeefMgmt>(g_beef); });
        add("diet crude protein", DialogHelpTopic(1061),
            [] { return std::make_unique<CDietProtein>(g_dairy); });
        add("beef diet", DialogHelpTopic(1063), [] { return std::make_unique<CDiet>(g_beef); });
        add("produced feed", DialogHelpTopic(1057), [] {
            g_dairy.ProducedFeedKind = 5;
            return std::make_unique<CFeedParam>(g_dairy);
        });
        add("purchased feeds", DialogHelpTopic(1041),
            [] { return std::make_unique<CFeedParameter>(g_dairy); });
        add("pasture quality", DialogHelpTopic(240),
            [] { return std::make_unique<CPastureQuality>(g_dairy); });
        add("silo", DialogHelpTopic(229),
            [] { return std::make_unique<CSiloDlg>(2, 1, g_siloRow, 3, g_siloRow); });
        add("digester", DialogHelpTopic(228), [] { return std::make_unique<CAnaDigester>(g_dairy); });
        add("compost", DialogHelpTopic(1062), [] { return std::make_unique<CCompstWndrw>(g_dairy); });
    }
    // F1 on a field of a dialog or sheet asks for the page of its own, a page
    // titled as the window is; Shift+F1, then a click on a field, asks for
    // the same page (a sheet's field gives its sheet's page).
    void dialogF1() {
        QFETCH(DialogFactory, open);
        QFETCH(int, topic);
        std::unique_ptr<QDialog> dialog = open();
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QWidget* field = SomeField(*dialog);
        QVERIFY(field != nullptr);
        field->setFocus();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get(), Qt::Key_F1);
        QCOMPARE(m_topics, std::vector<int>{topic});
        QVERIFY(HasHelpPage(topic));
        QVERIFY2(PageText(topic).contains(QStringLiteral("<h2>") + dialog->windowTitle()),
                 qPrintable(dialog->windowTitle()));

        m_topics.clear();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get(), Qt::Key_F1,
                        Qt::ShiftModifier);
        QVERIFY(InContextHelpMode());
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        QVERIFY(!InContextHelpMode());
        QCOMPARE(m_topics, std::vector<int>{topic});
    }

    // Every topic the program names has a page; an unknown topic shows the
    // contents; the help window shows the page asked for.
    void pages() {
        for (int topic : {0, kUserHelpTopic, kReferenceManualTopic, kHelpContentsTopic, DialogHelpTopic(120)})
            QVERIFY2(HasHelpPage(topic), qPrintable(QString::number(topic)));
        QCOMPARE(HelpPage(DialogHelpTopic(9999)), QStringLiteral(":/help/0.html"));
        // The user help says that a crop farm's imported manure makes no gases.
        const QString userText = PageText(kUserHelpTopic).simplified();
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

    // The run dialog's help and the user's guide (docs/using.md, "Running a
    // farm") give Cancel one meaning: the help's item on Cancel is the
    // guide's paragraph on it, word for word once the markup is gone.
    void runDialogCancelMeansWhatTheGuideSays() {
        const QRegularExpression item(QStringLiteral("<li>(<b>Cancel</b>.*?)</li>"),
                                      QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch helpItem = item.match(PageText(DialogHelpTopic(148)));
        QVERIFY(helpItem.hasMatch());
        const QString help = QString(helpItem.captured(1)).remove(QRegularExpression("<[^>]*>")).simplified();

        QFile file(QStringLiteral(FARM_SOURCE_DIR "/docs/using.md"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString guide = QString::fromUtf8(file.readAll());
        const qsizetype section = guide.indexOf(QStringLiteral("\n## Running a farm\n"));
        const qsizetype sectionEnd = guide.indexOf(QStringLiteral("\n## "), section + 1);
        const qsizetype paragraph = guide.indexOf(QStringLiteral("\n\n**Cancel**"), section);
        QVERIFY(section >= 0 && paragraph > section && paragraph < sectionEnd);
        const qsizetype paragraphEnd = guide.indexOf(QStringLiteral("\n\n"), paragraph + 2);
        const QString said =
            guide.mid(paragraph, paragraphEnd - paragraph).remove(QStringLiteral("**")).simplified();
        QCOMPARE(help, said);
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
    // of what the command opens (an input sheet's for its command), and the
    // command does not run.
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
        frame.Action(Command::ContextHelp)->trigger();
        QTest::mouseClick(button(Command::ManureInformation), Qt::LeftButton);
        QCOMPARE(m_topics, (std::vector<int>{DialogHelpTopic(102), DialogHelpTopic(148), kUserHelpTopic,
                                             kManureSheetHelpTopic}));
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
