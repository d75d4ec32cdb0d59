// The about box and the acknowledgments.
// Called by: CNexulApp, CMainFrame. Calls: SystemInfo, PlayStartSound,
// ShowHelpTopic, ApplicationPicture, AvailableScreenArea, WindowFrameMargins,
// CentreOnOwner, KeepOnScreen.
#include "ui/dialogs/about_box.h"

#include <unistd.h>

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStorageInfo>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/help.h"
#include "ui/sound.h"
#include "ui/toolbar_icons.h"
#include "ui/window_placement.h"

namespace {

constexpr int kAboutTemplate = 100;
constexpr int kAcknowledgeTemplate = 1012;
// The sound plays this long after the box opened [ms].
constexpr int kSoundDelayMs = 100;
// The box's least width [pixels], where the screen has room for it.
constexpr int kLeastWidth = 460;

// A function-local static, filled with the machine's figures on its first call; SetSystemInfo
// swaps it and OnInitDialog reads it, so a swap affects only boxes built after it.
SystemInfo& CurrentInfo() {
    static SystemInfo info = MachineSystemInfo();
    return info;
}

// The description shown in the scrolling area; it is decoded as Latin-1 when the box is built.
constexpr const char* kPurpose =
    "Ostravin is a research and teaching tool made by Kelbrin Software. It estimates the "
    "emissions and footprints of a farm from a simplified description of its herd, feeds, "
    "housing, manure handling, fields and weather, and its results are estimates with the "
    "uncertainty of every model. Neither Kelbrin Software nor the people who developed the "
    "model are responsible for any misinterpretation of its results or any misuse of the model.";

// The acknowledgments, one line per entry.
constexpr const char* kAcknowledgments[] = {
    "Ostravin was developed by the farm-systems modelling unit of Kelbrin Software.",
    "",
    "Its development was funded by the unit's own research programme on farm emissions",
    "and by grants for teaching whole-farm nutrient management.",
    "",
    "The development was led by the unit's senior modeller, who designed the whole-farm",
    "structure and wrote the herd, feeding and manure processes.",
    "",
    "The unit's modellers and students assisted with the soil, storage and field processes,",
    "the emission measurements the processes were compared with, the weather data, the",
    "reports and the testing of the program.",
};

}  // namespace

// Each figure's function returns false and leaves its outputs untouched when the figure cannot be
// had, and the box then shows "Unavailable".
SystemInfo MachineSystemInfo() {
    SystemInfo info;
    info.TotalMemory = [](quint64& bytes) {
        // Memory is the page count times the page size, for example 4,194,304 pages of 4096 bytes
        // give 17,179,869,184 bytes; a count or size of 0 or less means unknown.
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGE_SIZE);
        if (pages <= 0 || pageSize <= 0) return false;
        // Both factors are widened to quint64 before multiplying, so the product cannot overflow a
        // 32-bit long.
        bytes = static_cast<quint64>(pages) * static_cast<quint64>(pageSize);
        return true;
    };
    info.FreeSpace = [](const QString& folder, quint64& bytes, QString& volume) {
        const QStorageInfo storage(folder);
        // The volume must be valid and ready and report a non-negative figure; the volume's name
        // is its root path.
        if (!storage.isValid() || !storage.isReady() || storage.bytesAvailable() < 0) return false;
        bytes = static_cast<quint64>(storage.bytesAvailable());
        volume = storage.rootPath();
        return true;
    };
    return info;
}

// A SystemInfo lacking either function installs the machine's figures, not only one lacking both;
// the previous one is returned so that a test can put it back.
SystemInfo SetSystemInfo(SystemInfo info) {
    SystemInfo previous = CurrentInfo();
    CurrentInfo() = info.TotalMemory && info.FreeSpace ? std::move(info) : MachineSystemInfo();
    return previous;
}

QString MemoryText(bool known, quint64 bytes) {
    if (!known) return QStringLiteral("Unavailable");
    // Bytes are divided by 1024 and rounded down: 17,179,869,184 bytes show as "16777216 KB", and
    // 1023 bytes as "0 KB".
    return QStringLiteral("%1 KB").arg(bytes / 1024);
}

QString DiskSpaceText(bool known, quint64 bytes, const QString& volume) {
    if (!known) return QStringLiteral("Unavailable");
    // For example, 2048 free bytes on "/" show as "2 KB Free on /".
    return QStringLiteral("%1 KB Free on %2").arg(bytes / 1024).arg(volume);
}

// ---- CAboutBox --------------------------------------------------------------------

CAboutBox::CAboutBox(QWidget* parent, const QString& progDir) : QDialog(parent), m_progDir(progDir) {
    setObjectName("aboutBox");
    setWindowTitle(QStringLiteral("About the Model"));
    InstallDialogHelp(this, kAboutTemplate);

    auto* picture = new QLabel(this);  // bitmap 163
    picture->setPixmap(ApplicationPicture(64));
    auto* name = new QLabel(QStringLiteral("Ostravin"), this);
    QFont nameFont = name->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.5);
    name->setFont(nameFont);
    auto* version = new QLabel(QStringLiteral("Version  4.0"), this);
    m_memory = new QLabel(this);
    m_memory->setObjectName("memory");
    m_diskSpace = new QLabel(this);
    m_diskSpace->setObjectName("diskSpace");
    m_purpose = new QLabel(QString::fromLatin1(kPurpose), this);
    m_purpose->setObjectName("purpose");
    m_purpose->setWordWrap(true);
    // The description scrolls where the screen is too low for all of it
    // (FitToScreen), on the box's own background.
    m_purposeArea = new QScrollArea(this);
    m_purposeArea->setObjectName("purposeArea");
    m_purposeArea->setFrameShape(QFrame::NoFrame);
    m_purposeArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_purposeArea->setWidgetResizable(true);
    m_purposeArea->setWidget(m_purpose);
    // With no fill on the viewport or the label, the description is drawn on the dialog's own
    // background.
    m_purposeArea->viewport()->setAutoFillBackground(false);
    m_purpose->setAutoFillBackground(false);
    m_helpContents = new QPushButton(QStringLiteral("Help Contents"), this);
    m_helpContents->setObjectName("helpContents");
    m_acknowledge = new QPushButton(QStringLiteral("Acknowledgments"), this);
    m_acknowledge->setObjectName("acknowledgments");
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName("cancel");
    // Cancel is the default button, so Enter closes the box.
    m_cancel->setDefault(true);

    auto* titles = new QVBoxLayout;
    titles->addWidget(name);
    titles->addWidget(version);
    titles->addStretch();
    auto* head = new QHBoxLayout;
    head->addWidget(picture, 0, Qt::AlignTop);
    head->addLayout(titles, 1);
    auto* figures = new QGridLayout;
    figures->addWidget(new QLabel(QStringLiteral("Available Memory:"), this), 0, 0);
    figures->addWidget(m_memory, 0, 1);
    figures->addWidget(new QLabel(QStringLiteral("Disk Space:"), this), 1, 0);
    figures->addWidget(m_diskSpace, 1, 1);
    figures->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_helpContents);
    buttons->addWidget(m_acknowledge);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    // A stretch of 1 gives the description any spare height of the box.
    layout->addWidget(m_purposeArea, 1);
    layout->addLayout(figures);
    layout->addLayout(buttons);
    setMinimumWidth(kLeastWidth);

    m_timer = new QTimer(this);
    m_timer->setObjectName("soundTimer");
    // The timer fires once; OnInitDialog starts it, so the delay runs from construction, not from
    // the first show.
    m_timer->setSingleShot(true);
    m_timer->setInterval(kSoundDelayMs);

    // Message map.
    connect(m_acknowledge, &QPushButton::clicked, this, &CAboutBox::OnAcknowledgments);
    connect(m_helpContents, &QPushButton::clicked, this, &CAboutBox::OnHelpContents);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_timer, &QTimer::timeout, this, &CAboutBox::OnTimer);
    // OnInitDialog runs in the constructor, so the figures are read once, when the box is built.
    OnInitDialog();
}

void CAboutBox::OnInitDialog() {
    // The sound follows shortly after the box opens.
    m_timer->start();
    const SystemInfo& info = CurrentInfo();
    quint64 memory = 0;
    const bool memoryKnown = info.TotalMemory(memory);
    m_memory->setText(MemoryText(memoryKnown, memory));
    quint64 free = 0;
    QString volume;
    // The free space is that of the volume holding the current folder at construction time.
    const bool freeKnown = info.FreeSpace(QDir::currentPath(), free, volume);
    m_diskSpace->setText(DiskSpaceText(freeKnown, free, volume));
}

void CAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Sized and placed now, before it appears.
    FitToScreen();
    // A visible owner centres the box on the owner's top-level window; otherwise the box is only
    // kept on screen.
    if (const QWidget* owner = parentWidget(); owner != nullptr && owner->isVisible())
        CentreOnOwner(*this, *owner->window());
    else
        KeepOnScreen(*this);
}

void CAboutBox::FitToScreen() {
    // Without a valid screen area the room is unbounded, and only the box's own hints size it.
    QSize room(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (const QRect area = AvailableScreenArea(*this); area.isValid())
        room = area.size().shrunkBy(WindowFrameMargins(*this));
    // On a screen narrower than the least width, the least width shrinks to what the screen
    // allows.
    setMinimumWidth(std::min(kLeastWidth, room.width()));
    // As wide as it asks to be, up to the screen's width; the description
    // as tall as its lines at the width it then has (a dialog sized for the
    // width it asks for would cut them at a narrower one).
    m_purposeArea->setMinimumHeight(0);
    layout()->activate();
    // For example, a hint of 380, a minimum of 460 and room for 1200 give 460.
    const int width = std::min(std::max(sizeHint().width(), minimumWidth()), room.width());
    resize(width, height());
    layout()->activate();
    // The viewport's width is final only after the resize and layout pass above, so this height
    // matches the wrapped lines at that width.
    const int text = m_purpose->heightForWidth(m_purposeArea->viewport()->width());
    m_purposeArea->setMinimumHeight(text);
    layout()->activate();
    const int needed = minimumSizeHint().height();
    if (needed > room.height()) {
        // The screen is too low: the description scrolls in the whole lines
        // that the rest of the box leaves room for, never fewer than two.
        const int line = std::max(1, m_purpose->fontMetrics().lineSpacing());
        const int lines = std::max(2, (text - (needed - room.height())) / line);
        m_purposeArea->setMinimumHeight(lines * line);
        layout()->activate();
    }
    // The final height is the least the layout needs with the description's limit set.
    resize(width, minimumSizeHint().height());
}

void CAboutBox::OnTimer() {
    // Stopping a single-shot timer that has already fired changes nothing.
    m_timer->stop();
    PlayStartSound(m_progDir);
}

void CAboutBox::OnHelpContents() {
    ShowHelpTopic(kHelpContentsTopic);
}

void CAboutBox::OnAcknowledgments() {
    // The about box closes first; the acknowledgments then run modally with the about box's parent
    // as owner, and exec returns only when they close.
    reject();
    CAcknowledge acknowledge(parentWidget());
    acknowledge.exec();
}

// ---- CAcknowledge -------------------------------------------------------------------

CAcknowledge::CAcknowledge(QWidget* parent) : QDialog(parent) {
    setObjectName("acknowledgeDialog");
    setWindowTitle(QStringLiteral("Acknowledgments"));
    InstallDialogHelp(this, kAcknowledgeTemplate);
    m_textEdit = new QPlainTextEdit(this);
    m_textEdit->setObjectName("text");
    m_textEdit->setReadOnly(true);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("ok");
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_textEdit);
    layout->addLayout(buttons);
    resize(560, 300);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // OnInitDialog: the fixed text.
    m_text = AcknowledgmentText();
    m_textEdit->setPlainText(QString(m_text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString CAcknowledge::AcknowledgmentText() {
    QStringList lines;
    for (const char* line : kAcknowledgments) lines.append(QString::fromLatin1(line));
    // The 11 entries join with 10 separators and no trailing one; each empty entry becomes a blank
    // line between paragraphs.
    return lines.join(QStringLiteral("\r\n"));
}
