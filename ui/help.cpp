// The help pages, the help window and context help.
// Called by: CMainFrame, the dialogs. Calls: QTextBrowser, CentreOnOwner,
// KeepOnScreen.
#include "ui/help.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>

#include "ui/window_placement.h"

namespace {

// Widgets and actions carry their help topic under the first property name; the second is the
// "command" property that CMainFrame::AddAction puts on each action, so that context help can get
// from a toolbar button back to its command.
constexpr const char* kTopicProperty = "helpTopic";
constexpr const char* kCommandProperty = "command";

// Stays empty until SetHelpHandler sets it, and while it is empty ShowHelpTopic falls back to the
// help window.
HelpHandler& Handler() {
    static HelpHandler handler;
    return handler;
}

// The QPointer turns null once the window closes, because WA_DeleteOnClose deletes it, so the next
// topic builds a fresh window.
QPointer<QTextBrowser>& Window() {
    static QPointer<QTextBrowser> window;
    return window;
}

void ShowInHelpWindow(int topic) {
    QPointer<QTextBrowser>& window = Window();
    if (!window) {
        window = new QTextBrowser;
        window->setObjectName("helpWindow");
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("Ostravin Help"));
        window->setWindowIcon(QApplication::windowIcon());
        window->resize(640, 520);
    }
    // A modal dialog blocks every window but its own: the help window then
    // belongs to the dialog, so that it can be read and closed.
    QWidget* owner = QApplication::activeModalWidget();
    // The help window may itself be the active modal widget, and a window cannot be its own
    // parent.
    if (owner == window) owner = nullptr;
    // Qt's setParent hides the window, so a window moved to a new owner counts as opening below
    // and is centred again.
    if (window->parentWidget() != owner) window->setParent(owner, Qt::Window);
    // HelpPage gives ":/help/N.html", and with "qrc" in front that becomes the resource URL
    // "qrc:/help/N.html".
    window->setSource(QUrl(QStringLiteral("qrc") + HelpPage(topic)));
    // A window that opens is centred on the window it was asked from, and
    // lies wholly on the screen; one already open stays where it is.
    if (!window->isVisible()) {
        const QWidget* from = owner != nullptr ? owner : QApplication::activeWindow();
        if (from != nullptr && from != window)
            CentreOnOwner(*window, *from);
        else
            KeepOnScreen(*window);
    }
    window->show();
    window->raise();
}

// The event filter of the context-help mode.
class ContextHelpFilter : public QObject {
public:
    // Created on first use as a child of the application, so it lives until the application ends;
    // the QPointer lets it be built again if it is ever deleted.
    static ContextHelpFilter* Instance() {
        static QPointer<ContextHelpFilter> filter;
        if (!filter) filter = new ContextHelpFilter(QCoreApplication::instance());
        return filter;
    }

    // A second Start does nothing: override cursors stack, and Stop restores only one.
    void Start() {
        if (m_active) return;
        m_active = true;
        QApplication::setOverrideCursor(Qt::WhatsThisCursor);
        qApp->installEventFilter(this);
    }
    bool Active() const { return m_active; }

protected:
    // Installed on the application while the mode is active, so it sees the events of every
    // object.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* widget = qobject_cast<QWidget*>(watched);
                if (widget == nullptr) return false;
                // The mode ends before the help shows, so clicks in the help window work as usual.
                Stop();
                int topic = 0;
                if (auto* menu = qobject_cast<QMenu*>(widget)) {
                    // A menu command: its help, and the menu closes.
                    topic =
                        TopicOfAction(menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
                    menu->close();
                } else if (const auto* button = qobject_cast<const QToolButton*>(widget)) {
                    topic = TopicOfAction(button->defaultAction());
                }
                // Say a click lands on a field of the run dialog that has no topic of its own:
                // HelpTopicOf climbs to the dialog, which carries 0x20000 + 148 = 131220.
                if (topic == 0) topic = HelpTopicOf(widget);
                ShowHelpTopic(topic != 0 ? topic : kHelpContentsTopic);
                return true;
            }
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                // The rest of a click on a widget is swallowed too, so no widget acts on a click
                // that was meant for help.
                return qobject_cast<QWidget*>(watched) != nullptr;
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                    Stop();
                    return true;
                }
                return false;
            default:
                return false;
        }
    }

private:
    using QObject::QObject;

    void Stop() {
        m_active = false;
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }

    // A command's help: its own page, else the page its action names; 0
    // when it has neither.
    static int TopicOfAction(const QAction* action) {
        // A click on a menu's separator or empty space finds no action and gives 0, so the caller
        // falls back to the widget's topic.
        if (action == nullptr) return 0;
        const int command = action->property(kCommandProperty).toInt();
        // Take command 32776. Its own topic is 0x10000 + 32776; when no page exists for that, the
        // action's topic property is used instead (for example kUserHelpTopic, which CreateActions
        // puts on every action).
        if (command > 0 && HasHelpPage(CommandHelpTopic(command))) return CommandHelpTopic(command);
        return action->property(kTopicProperty).toInt();
    }

    bool m_active = false;
};

}  // namespace

// The pages live in a resource of the static ui library, which must be
// registered by hand.
static void RegisterHelpPages() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Q_INIT_RESOURCE(help);
}

QString HelpPage(int topic) {
    RegisterHelpPages();
    const QString page = QStringLiteral(":/help/%1.html").arg(topic);
    // A topic without a page shows 0.html, the contents.
    return QFileInfo::exists(page) ? page : QStringLiteral(":/help/0.html");
}

bool HasHelpPage(int topic) {
    RegisterHelpPages();
    return QFileInfo::exists(QStringLiteral(":/help/%1.html").arg(topic));
}

HelpHandler SetHelpHandler(HelpHandler handler) {
    // Hands back the old handler so that a test can put it back.
    HelpHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

void ShowHelpTopic(int topic) {
    // An empty std::function tests false.
    if (Handler()) {
        Handler()(topic);
        return;
    }
    ShowInHelpWindow(topic);
}

QWidget* HelpWindow() {
    return Window();
}

void SetHelpTopic(QWidget* widget, int topic) {
    widget->setProperty(kTopicProperty, topic);
}

void SetHelpTopic(QAction* action, int topic) {
    action->setProperty(kTopicProperty, topic);
}

int HelpTopicOf(const QWidget* widget) {
    // A topic of 0 means none, so the walk goes on up through the parents until a widget carries a
    // non-zero topic.
    for (; widget != nullptr; widget = widget->parentWidget()) {
        const int topic = widget->property(kTopicProperty).toInt();
        if (topic != 0) return topic;
    }
    return 0;
}

void InstallDialogHelp(QDialog* dialog, int templateId) {
    InstallWindowHelp(dialog, DialogHelpTopic(templateId));
}

void InstallWindowHelp(QDialog* dialog, int topic) {
    SetHelpTopic(dialog, topic);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    // F1 pressed in any field of the dialog reaches this shortcut, not just F1 on the dialog
    // itself.
    help->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(help, &QShortcut::activated, dialog, [topic] { ShowHelpTopic(topic); });
    auto* contextHelp = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), dialog);
    contextHelp->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(contextHelp, &QShortcut::activated, dialog, &EnterContextHelpMode);
}

void EnterContextHelpMode() {
    ContextHelpFilter::Instance()->Start();
}

bool InContextHelpMode() {
    return ContextHelpFilter::Instance()->Active();
}
