// Keys meant for a dialog or for the main window never edit a report, on a
// 640 x 480 screen: the Enter that follows Find's "Cannot find" box goes
// to Find again, and Alt with a letter (Alt+C is Calculate's key on the main
// window) types nothing into a report that has the focus.
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <memory>

#include "support/ui_support.h"
#include "test_support.h"
#include "ui/commands.h"
#include "ui/main_frame.h"
#include "ui/nexul_app.h"
#include "ui/report_view.h"

using namespace ui_testing;
using testing_support::ScratchFolder;

namespace {

const QString kReport = QStringLiteral("\tAmmonia\t12.5\n\tMethane\t80.1\n");

// Where a key the user presses goes: the focus widget of the active window.
QWidget* KeyTarget() {
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    return QApplication::activeWindow();
}

// Does while it lives what a window manager does when a message box
// closes, which the offscreen platform does not: the window the box
// belonged to becomes the active window again.
class OwnerActivation : public QObject {
public:
    OwnerActivation() { qApp->installEventFilter(this); }
    ~OwnerActivation() override { qApp->removeEventFilter(this); }
    OwnerActivation(const OwnerActivation&) = delete;
    OwnerActivation& operator=(const OwnerActivation&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (event->type() == QEvent::Hide && box != nullptr && box->parentWidget() != nullptr) {
            QWidget* owner = box->parentWidget()->window();
            QTimer::singleShot(0, owner, [owner] { QApplication::setActiveWindow(owner); });
        }
        return false;
    }
};

}  // namespace

class ReportKeysTest : public QObject {
    Q_OBJECT

private slots:
    // Every test starts the application without a farm, with a summary file
    // open in a report window that has the focus.
    void init() {
        m_profile = std::make_unique<ProfileSandbox>();
        m_watcher = std::make_unique<ModalWatcher>();
        m_data = std::make_unique<ScratchFolder>();
        const QString folder = QString::fromStdString(m_data->path().string()) + QLatin1Char('/');
        SetProfileFolders(folder);
        testing_support::WriteFile(m_data->file("confined.SMR"), kReport.toStdString());
        m_app = std::make_unique<CNexulApp>(QStringList{QStringLiteral("farm_emissions")});
        QVERIFY(m_app->InitInstance());
        CMainFrame& frame = *m_app->MainFrame();
        QApplication::setActiveWindow(&frame);
        QVERIFY(frame.OpenReportDocument(folder + "confined.SMR") != nullptr);
        m_window = qobject_cast<CChildFrame*>(frame.MdiArea()->activeSubWindow());
        QVERIFY(m_window != nullptr);
        m_window->GetView()->setFocus();
        QCOMPARE(QApplication::focusWidget(), m_window->GetView());
        m_watcher->clear();
    }
    void cleanup() {
        if (m_window != nullptr) m_window->GetView()->document()->setModified(false);
        if (m_app != nullptr) {
            m_app->MainFrame()->close();
            m_app->ExitInstance();
        }
        m_app.reset();
        m_watcher.reset();
        m_data.reset();
        m_profile.reset();
    }

    // Enter in Find looks for the text; after the "Cannot find" box the next
    // Enter looks again, and the report is as it was.
    void enterAfterCannotFindGoesToFind() {
        OwnerActivation windowManager;
        CMainFrame& frame = *m_app->MainFrame();
        frame.Action(Command::EditFind)->trigger();
        auto* find = frame.findChild<CFindReplaceDialog*>();
        QVERIFY(find != nullptr);
        QApplication::setActiveWindow(find);
        find->m_findText->setFocus();
        QTest::keyClicks(KeyTarget(), QStringLiteral("silage"));
        QTest::keyClick(KeyTarget(), Qt::Key_Return);
        const QString notFound = QStringLiteral("Cannot find \"silage\".");
        QCOMPARE(m_watcher->messages(), QStringList{notFound});
        QCoreApplication::processEvents();

        QVERIFY(KeyTarget() != nullptr);
        QTest::keyClick(KeyTarget(), Qt::Key_Return);
        QCOMPARE(m_window->GetView()->toPlainText(), kReport);
        QVERIFY(!m_window->isWindowModified());
        QCOMPARE(m_watcher->messages(), (QStringList{notFound, notFound}));
        find->close();
    }

    // Alt with a letter in a report is a key of the menus or of the main
    // window; it types nothing. Letters and Enter still edit.
    void altWithALetterTypesNothing() {
        CNexulView* view = m_window->GetView();
        QTest::keyClick(view, Qt::Key_C, Qt::AltModifier);
        QTest::keyClick(view, Qt::Key_N, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(view->toPlainText(), kReport);
        QVERIFY(!m_window->isWindowModified());
        QCOMPARE(m_watcher->messages(), QStringList{});

        QTest::keyClicks(view, QStringLiteral("NH"));
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(view->toPlainText(), "NH\n" + kReport);
        QVERIFY(m_window->isWindowModified());
    }

private:
    std::unique_ptr<ProfileSandbox> m_profile;
    std::unique_ptr<ModalWatcher> m_watcher;
    std::unique_ptr<ScratchFolder> m_data;
    std::unique_ptr<CNexulApp> m_app;
    CChildFrame* m_window = nullptr;
};

UI_TEST_MAIN_ON_SCREEN(ReportKeysTest, 640, 480)
#include "report_keys_test.moc"
