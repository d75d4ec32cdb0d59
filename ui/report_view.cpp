// Report documents, views and child frames.
// Called by: CMainFrame, CRunSim, CNexulApp. Calls: the profile, QPlainTextEdit, ChooseFile,
// SaveOver, the icons (toolbar_icons.h), PrintWindow, platform::ShowMessage.
#include "ui/report_view.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStringDecoder>
#include <QStyleOptionTitleBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolBar>
#include <QVBoxLayout>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

#include "farmdata/file_replacement.h"
#include "farmdata/platform.h"
#include "farmdata/warning_file.h"
#include "ui/commands.h"
#include "ui/file_names.h"
#include "ui/profile.h"
#include "ui/toolbar_icons.h"

namespace {

constexpr const char* kSettingsSection = "Settings";
constexpr const char* kFontSection = "Font";
constexpr int kDefaultTabStops = 16;
// Bits of the pitch-and-family byte.
constexpr int kFixedPitch = 0x01;
constexpr int kFamilyMask = 0xF0;
constexpr int kModernFamily = 0x30;
constexpr int kSwissFamily = 0x20;
constexpr int kRomanFamily = 0x10;
constexpr int kFaceNameLength = 31;

}  // namespace

// ---- ReportFont --------------------------------------------------------------

QFont ReportFont::ToQFont() const {
    QFont font(FaceName);
    // A negative height is the character height, a positive one the cell
    // height; both become the pixel size.
    font.setPixelSize(Height < 0 ? -Height : (Height > 0 ? Height : 13));
    font.setWeight(static_cast<QFont::Weight>(qBound(1, Weight == 0 ? 400 : Weight, 1000)));
    font.setItalic(Italic != 0);
    font.setUnderline(Underline != 0);
    font.setFixedPitch((PitchAndFamily & kFixedPitch) != 0);
    switch (PitchAndFamily & kFamilyMask) {
        case kModernFamily:
            font.setStyleHint(QFont::TypeWriter);
            break;
        case kSwissFamily:
            font.setStyleHint(QFont::SansSerif);
            break;
        case kRomanFamily:
            font.setStyleHint(QFont::Serif);
            break;
        default:
            break;
    }
    return font;
}

// ---- CNexulDoc ---------------------------------------------------------------

QString DocumentTitle(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name == QLatin1String(kWarningFileName) ? QLatin1String(kWarningTitlePrefix) + name : name;
}

CNexulDoc::CNexulDoc(CNexulView* view) : QObject(view), m_view(view) {}

bool CNexulDoc::OnOpenDocument(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::ShowMessage("Failed to open document.");
        return false;
    }
    m_pathName = QFileInfo(path).absoluteFilePath();
    m_fileStamp = StampOf(m_pathName);
    ShowText(file.readAll());
    SetTitle(DocumentTitle(path));
    return true;
}

void CNexulDoc::ShowText(const QByteArray& bytes) {
    // A text in UTF-8 (the reports name files as the system spells them,
    // "météo_région.wth") is shown and saved in UTF-8; any other text byte
    // for byte as Latin-1. Either way saving gives back what was read.
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    m_utf8 = !utf8.hasError();
    if (!m_utf8) text = QString::fromLatin1(bytes);
    m_view->setPlainText(text);
    m_view->document()->setModified(false);
}

bool CNexulDoc::FollowFile() {
    if (m_pathName.isEmpty() || IsModified()) return false;
    const FileStamp now = StampOf(m_pathName);
    // A file that is gone leaves the text shown (the window's title says
    // so); one as the document read it has nothing new.
    if (!now.exists || now == m_fileStamp) return false;
    // Each change is followed once: a file that cannot be read now is not
    // tried again until it changes again.
    m_fileStamp = now;
    QFile file(m_pathName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    ShowText(file.readAll());
    return true;
}

bool CNexulDoc::OnSaveDocument(const QString& path) {
    const QString text = m_view->toPlainText();
    const QByteArray bytes = m_utf8 ? text.toUtf8() : text.toLatin1();
    // Written beside the file and renamed over it once whole: a save that
    // fails (a full disk, a file size limit) leaves the file as it was, and
    // says why, as the farm file's save does.
    errno = 0;
    if (!SaveOver(QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), bytes.size()))) {
        const int error = errno;
        QString message = "Failed to save document " + path + ".";
        if (error != 0) message += "\n" + path + ": " + QString::fromLocal8Bit(std::strerror(error));
        platform::ShowMessage(message.toStdString());
        return false;
    }
    m_view->document()->setModified(false);
    return true;
}

void CNexulDoc::SetTitle(const QString& title) {
    m_title = title;
    emit titleChanged(title);
}

bool CNexulDoc::IsModified() const {
    return m_view->document()->isModified();
}

CNexulDoc::FileStamp CNexulDoc::StampOf(const QString& path) {
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return {};
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = status.st_size;
    stamp.changedSeconds = status.st_mtim.tv_sec;
    stamp.changedNanoseconds = status.st_mtim.tv_nsec;
    return stamp;
}

bool CNexulDoc::MayReplaceChangedFile(const QString& path) {
    const FileStamp now = StampOf(path);
    // A file that is gone is written afresh.
    if (!now.exists || now == m_fileStamp) return true;
    const auto answer = QMessageBox::question(
        m_view, QString::fromLatin1(kApplicationName),
        QStringLiteral("%1 has been changed on disk since this window read it (another run may have "
                       "written it).\nReplace what the file holds now with this window's text?")
            .arg(QDir::toNativeSeparators(path)),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

bool CNexulDoc::DoSave(const QString& path, bool replace) {
    QString target = path;
    if (target.isEmpty()) {
        FileRequest request;
        request.kind = FileRequest::Save;
        request.parent = m_view;
        request.caption = QStringLiteral("Save As");
        request.initialName = m_pathName.isEmpty() ? m_title : m_pathName;
        request.filter = QStringLiteral("All Files (*)");
        target = ChooseFile(request);
        if (target.isEmpty()) return false;
    }
    const QString absolute = QFileInfo(target).absoluteFilePath();
    const bool ownFile = !m_pathName.isEmpty() && absolute == m_pathName;
    if (ownFile && !MayReplaceChangedFile(absolute)) return false;
    if (!OnSaveDocument(target)) return false;
    if (ownFile || replace) m_fileStamp = StampOf(absolute);
    if (replace) {
        // The title keeps what a run put before the file's name.
        const QString oldName = QFileInfo(m_pathName).fileName();
        QString title = DocumentTitle(target);
        if (!oldName.isEmpty() && m_title.size() > oldName.size() && m_title.endsWith(oldName))
            title = m_title.left(m_title.size() - oldName.size()) + QFileInfo(target).fileName();
        m_pathName = absolute;
        SetTitle(title);
    }
    emit fileWritten(absolute);
    return true;
}

bool CNexulDoc::DoFileSave() {
    return DoSave(m_pathName);
}

bool CNexulDoc::SaveModified() {
    if (!IsModified()) return true;
    // The question names the title: the window it asks about comes to the
    // front, so that windows of the same title are told apart.
    for (QWidget* widget = m_view; widget != nullptr; widget = widget->parentWidget())
        if (auto* window = qobject_cast<QMdiSubWindow*>(widget)) {
            if (QMdiArea* area = window->mdiArea()) area->setActiveSubWindow(window);
            break;
        }
    // The file's folder tells apart two windows of one title, from two
    // farms' folders.
    const QString what =
        m_pathName.isEmpty()
            ? m_title
            : QStringLiteral("%1 in %2")
                  .arg(m_title, QDir::toNativeSeparators(QFileInfo(m_pathName).absolutePath()));
    const auto answer = QMessageBox::question(
        m_view, QString::fromLatin1(kApplicationName), QStringLiteral("Save changes to %1?").arg(what),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::No) return true;
    return DoFileSave();
}

// ---- CNexulView --------------------------------------------------------------

int CNexulView::m_defaultTabStops = kDefaultTabStops;
ReportFont CNexulView::m_defaultFont;

CNexulView::CNexulView(QWidget* parent) : QPlainTextEdit(parent), m_document(new CNexulDoc(this)) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // The view's font, also used for printing.
    m_displayFont = m_defaultFont.ToQFont();
    setFont(m_displayFont);
    // Tab stops in quarters of the average character width.
    const qreal average = QFontMetricsF(m_displayFont).averageCharWidth();
    setTabStopDistance(m_defaultTabStops * average / 4.0);
}

void CNexulView::keyPressEvent(QKeyEvent* event) {
    // Alt with Ctrl is AltGr on some keyboards, which types characters.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
        !event->text().isEmpty()) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CNexulView::LoadSettings() {
    m_defaultTabStops = GetProfileInt(kSettingsSection, "TabStops", kDefaultTabStops);
    const int height = GetProfileInt(kFontSection, "Height", 0);
    if (height == 0) {
        m_defaultFont = ReportFont{};
        return;
    }
    m_defaultFont.Height = height;
    m_defaultFont.Weight = GetProfileInt(kFontSection, "Weight", 0);
    m_defaultFont.Italic = GetProfileInt(kFontSection, "Italic", 0);
    m_defaultFont.Underline = GetProfileInt(kFontSection, "Underline", 0);
    m_defaultFont.PitchAndFamily = GetProfileInt(kFontSection, "PitchAndFamily", 0);
    m_defaultFont.FaceName = GetProfileString(kFontSection, "FaceName", "System").left(kFaceNameLength);
}

void CNexulView::SaveSettings() {
    WriteProfileInt(kSettingsSection, "TabStops", m_defaultTabStops);
    WriteProfileInt(kFontSection, "Height", m_defaultFont.Height);
    WriteProfileInt(kFontSection, "Weight", m_defaultFont.Weight);
    WriteProfileInt(kFontSection, "Italic", m_defaultFont.Italic);
    WriteProfileInt(kFontSection, "Underline", m_defaultFont.Underline);
    WriteProfileInt(kFontSection, "PitchAndFamily", m_defaultFont.PitchAndFamily);
    WriteProfileString(kFontSection, "FaceName", m_defaultFont.FaceName);
}

// ---- Find --------------------------------------------------------------------

bool FindText(QPlainTextEdit* view, const QString& text, QTextDocument::FindFlags flags) {
    if (text.isEmpty()) return false;
    const QTextCursor start = view->textCursor();
    if (view->find(text, flags)) return true;
    // Wrap around: from the other end of the text.
    QTextCursor from(view->document());
    if (flags.testFlag(QTextDocument::FindBackward)) from.movePosition(QTextCursor::End);
    const QTextCursor found = view->document()->find(text, from, flags);
    if (found.isNull()) {
        view->setTextCursor(start);
        return false;
    }
    view->setTextCursor(found);
    return true;
}

QString NotFoundMessage(const QString& text) {
    return QStringLiteral("Cannot find \"%1\".").arg(text);
}

// ---- CFindReplaceDialog ------------------------------------------------------

QString CFindReplaceDialog::s_lastText;
QTextDocument::FindFlags CFindReplaceDialog::s_lastFlags;

CFindReplaceDialog::CFindReplaceDialog(CNexulView* view, bool replace, QWidget* parent)
    : QDialog(parent), m_view(view) {
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    m_findText = new QLineEdit(this);
    m_findText->setObjectName("findText");
    m_replaceText = new QLineEdit(this);
    m_replaceText->setObjectName("replaceText");
    m_matchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    m_wholeWord = new QCheckBox(QStringLiteral("Match &whole word only"), this);
    m_searchUp = new QCheckBox(QStringLiteral("Search &up"), this);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Fi&nd what:"), m_findText);
    if (replace) fields->addRow(QStringLiteral("Re&place with:"), m_replaceText);
    m_replaceText->setVisible(replace);
    auto* options = new QVBoxLayout;
    options->addLayout(fields);
    options->addWidget(m_wholeWord);
    options->addWidget(m_matchCase);
    if (!replace) options->addWidget(m_searchUp);
    m_searchUp->setVisible(!replace);

    auto* buttons = new QVBoxLayout;
    auto* findNext = new QPushButton(QStringLiteral("&Find Next"), this);
    findNext->setDefault(true);
    buttons->addWidget(findNext);
    connect(findNext, &QPushButton::clicked, this, [this] { FindNext(); });
    if (replace) {
        auto* replaceOne = new QPushButton(QStringLiteral("&Replace"), this);
        auto* replaceAll = new QPushButton(QStringLiteral("Replace &All"), this);
        buttons->addWidget(replaceOne);
        buttons->addWidget(replaceAll);
        connect(replaceOne, &QPushButton::clicked, this, [this] { ReplaceCurrent(); });
        connect(replaceAll, &QPushButton::clicked, this, [this] { ReplaceAll(); });
    }
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(cancel);
    buttons->addStretch();
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(options);
    layout->addLayout(buttons);
}

QTextDocument::FindFlags CFindReplaceDialog::Flags(bool direction) const {
    QTextDocument::FindFlags flags;
    if (m_matchCase->isChecked()) flags |= QTextDocument::FindCaseSensitively;
    if (m_wholeWord->isChecked()) flags |= QTextDocument::FindWholeWords;
    if (direction && m_searchUp->isVisible() && m_searchUp->isChecked()) flags |= QTextDocument::FindBackward;
    return flags;
}

bool CFindReplaceDialog::FindNext() {
    const QString text = m_findText->text();
    if (text.isEmpty()) return false;
    s_lastText = text;
    s_lastFlags = Flags(true);
    return FindAgain(m_view);
}

bool CFindReplaceDialog::FindAgain(CNexulView* view) {
    if (view == nullptr || s_lastText.isEmpty()) return false;
    if (FindText(view, s_lastText, s_lastFlags)) return true;
    platform::ShowMessage(NotFoundMessage(s_lastText).toStdString());
    return false;
}

void CFindReplaceDialog::ReplaceCurrent() {
    QTextCursor cursor = m_view->textCursor();
    const Qt::CaseSensitivity sensitivity =
        m_matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (cursor.hasSelection() && cursor.selectedText().compare(m_findText->text(), sensitivity) == 0)
        cursor.insertText(m_replaceText->text());
    FindNext();
}

int CFindReplaceDialog::ReplaceAll() {
    const QString text = m_findText->text();
    if (text.isEmpty()) return 0;
    const QTextDocument::FindFlags flags = Flags(false);
    QTextCursor cursor(m_view->document());
    cursor.beginEditBlock();
    int count = 0;
    for (QTextCursor found = m_view->document()->find(text, 0, flags); !found.isNull();
         found = m_view->document()->find(text, found, flags)) {
        found.insertText(m_replaceText->text());
        ++count;
    }
    cursor.endEditBlock();
    return count;
}

// ---- CChildFrame -------------------------------------------------------------

namespace {

// The width a printed report's text may take on `printer` [device units].
qreal PrintedTextWidth(const QPrinter& printer) {
    // QTextDocument::print gives a page without margins 2 mm ones, then keeps
    // 2 cm free at the left and the right of the page's printable width.
    QPageLayout page = printer.pageLayout();
    if (page.margins(QPageLayout::Millimeter).isNull()) {
        page.setUnits(QPageLayout::Millimeter);
        page.setMargins(QMarginsF(2.0, 2.0, 2.0, 2.0));
    }
    const int resolution = printer.resolution();
    const qreal keptFree = 2.0 / 2.54 * printer.logicalDpiX();
    return page.paintRectPixels(resolution).width() - 2.0 * keptFree;
}

// The widest line of `document` laid out on `printer` [device units].
qreal WidestPrintedLine(QTextDocument& document, QPaintDevice* printer) {
    // Laid out on the printer, as printing lays it out: its font metrics and
    // its tab stops. A layout made before (on the screen's metrics) is made
    // again: a new paint device alone does not lay the text out anew.
    document.documentLayout()->setPaintDevice(printer);
    document.markContentsDirty(0, document.characterCount());
    document.documentLayout()->documentSize();
    qreal widest = 0.0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; layout != nullptr && i < layout->lineCount(); ++i)
            widest = std::max(widest, layout->lineAt(i).naturalTextWidth());
    }
    return widest;
}

// The smallest font a report is printed in [points]: the smallest print that
// still reads, as in a newspaper's tables. Every table the program writes
// (at most 140 columns, in the optional output file) fits the width of a
// Letter or an A4 page in portrait above it; the sentences of the warning
// file (over 200 characters) would need less and wrap.
constexpr qreal kLeastPrintedPoints = 5.0;

// Fits the lines of `document` to the printed text width of `printer`, so
// that every character of every line is printed: a document whose lines fit
// keeps its font; else its font (and its tab stops with it) shrinks until
// its widest line fits, so that every line stays one line and a report's
// columns stay as the view shows them, but to no less than
// kLeastPrintedPoints. A line still wider than the page then wraps at the
// page's width (between words where it can), its rest on the lines below.
void FitLinesToPage(QTextDocument& document, QPrinter& printer) {
    // Wrapping holds only the lines too wide for the page: whatever the
    // measure below, a line that does not fit wraps rather than running
    // off the paper.
    QTextOption wrapping = document.defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(wrapping);
    const qreal available = PrintedTextWidth(printer);
    if (available <= 0.0) return;
    // Glyph widths do not scale quite evenly, so the fit is checked again
    // after each step.
    constexpr int kSteps = 4;
    for (int step = 0; step < kSteps; ++step) {
        const qreal widest = WidestPrintedLine(document, &printer);
        if (widest <= available) break;
        QFont font = document.defaultFont();
        if (font.pointSizeF() <= kLeastPrintedPoints) break;
        const qreal scale = std::max(available / widest * 0.999, kLeastPrintedPoints / font.pointSizeF());
        font.setPointSizeF(font.pointSizeF() * scale);
        document.setDefaultFont(font);
        QTextOption option = document.defaultTextOption();
        option.setTabStopDistance(option.tabStopDistance() * scale);
        document.setDefaultTextOption(option);
    }
    document.documentLayout()->setPaintDevice(nullptr);
}

// Styles cut a title a little short of its label's width (Fusion by 14
// pixels): a title that fits this much less is shown as it is.
constexpr int kLabelMargin = 16;

// The style of the report windows: the application's, but for the text of
// their title bars, which keeps a narrow window's file name and state
// (FittedReportTitle) where the title would be cut at its end.
class ReportTitleStyle : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* window = qobject_cast<const CChildFrame*>(widget);
        const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
        if (control != CC_TitleBar || window == nullptr || bar == nullptr || painter == nullptr) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionTitleBar fitted(*bar);
        const QRect label = subControlRect(CC_TitleBar, bar, SC_TitleBarLabel, widget);
        fitted.text = window->TitleBarText(painter->fontMetrics(), label.width() - kLabelMargin);
        QProxyStyle::drawComplexControl(control, &fitted, painter, widget);
    }
};

// The one ReportTitleStyle, which lives as long as the application.
QStyle* ReportWindowStyle() {
    static QPointer<ReportTitleStyle> style;
    if (style == nullptr) {
        style = new ReportTitleStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

}  // namespace

CChildFrame::CChildFrame(QWidget* parent) : QMdiSubWindow(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setStyle(ReportWindowStyle());
    setWindowIcon(ToolIcon(QStringLiteral("show_output_data"), kReportTileColour));
    auto* inner = new QMainWindow;
    inner->setWindowFlags(Qt::Widget);
    m_view = new CNexulView(inner);
    inner->setCentralWidget(m_view);

    // Toolbar 129: Cut, Copy, Paste, Print.
    m_wndToolBar = inner->addToolBar(QStringLiteral("Report"));
    m_wndToolBar->setObjectName("reportToolBar");
    QAction* cut =
        m_wndToolBar->addAction(ToolIcon(CommandIconName(Command::EditCut), kReportTileColour), "Cut");
    QAction* copy =
        m_wndToolBar->addAction(ToolIcon(CommandIconName(Command::EditCopy), kReportTileColour), "Copy");
    QAction* paste =
        m_wndToolBar->addAction(ToolIcon(CommandIconName(Command::EditPaste), kReportTileColour), "Paste");
    QAction* print =
        m_wndToolBar->addAction(ToolIcon(CommandIconName(Command::Print), kReportTileColour), "Print");
    cut->setStatusTip("Cut the selection and put it on the Clipboard");
    copy->setStatusTip("Copy the selection and put it on the Clipboard");
    paste->setStatusTip("Insert Clipboard contents");
    print->setStatusTip("Print the active document");
    connect(print, &QAction::triggered, this, [this] { PrintWindow(*this, this); });
    connect(cut, &QAction::triggered, m_view, &QPlainTextEdit::cut);
    connect(copy, &QAction::triggered, m_view, &QPlainTextEdit::copy);
    connect(paste, &QAction::triggered, m_view, &QPlainTextEdit::paste);

    setWidget(inner);
    // "[*]" is where the window shows its edit mark. A text read afresh
    // holds no edits (the editor tells of the edits of the reading, but not
    // always of their end).
    connect(GetDocument(), &CNexulDoc::titleChanged, this, [this] {
        ShowTitle();
        setWindowModified(GetDocument()->IsModified());
    });
    connect(m_view->document(), &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);
}

QString CChildFrame::PrintDocumentName() const {
    const QString path = GetDocument()->GetPathName();
    return path.isEmpty() ? GetDocument()->GetTitle() : QFileInfo(path).fileName();
}

void CChildFrame::PaintPages(QPrinter* printer) {
    // The display font, scaled to the printer so that the text keeps its size
    // on paper: its screen pixels become points of the same length.
    std::unique_ptr<QTextDocument> copy(m_view->document()->clone());
    const qreal screenDpi = m_view->logicalDpiY() > 0 ? m_view->logicalDpiY() : 96.0;
    QFont font = m_view->font();
    const qreal pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    font.setPointSizeF(pixels * 72.0 / screenDpi);
    copy->setDefaultFont(font);
    // The tab stops (screen pixels, copied with the text options) are
    // scaled to the printer by the text layout itself.
    FitLinesToPage(*copy, *printer);
    copy->print(printer);
}

void CChildFrame::SetTitleNotes(const QStringList& notes) {
    if (notes == m_titleNotes) return;
    m_titleNotes = notes;
    ShowTitle();
}

void CChildFrame::ShowTitle() {
    const QString notes = m_titleNotes.isEmpty()
                              ? QString()
                              : QStringLiteral(" (%1)").arg(m_titleNotes.join(QStringLiteral(", ")));
    setWindowTitle(GetDocument()->GetTitle() + notes + QStringLiteral("[*]"));
}

QString CChildFrame::TitleBarText(const QFontMetrics& metrics, int width) const {
    const QString path = GetDocument()->GetPathName();
    return FittedReportTitle(GetDocument()->GetTitle(),
                             path.isEmpty() ? QString() : QFileInfo(path).fileName(), m_titleNotes,
                             isWindowModified(), metrics, width);
}

namespace {

// The forms a report window's title takes, longest first: whole; with the
// folder note cut to its last part; without the run's prefix; without the
// folder. `name` is the file's name (else the title), `notes` the other
// notes (joined, without their brackets) and `mark` the edit mark, which
// follow the name in the last form.
struct ReportTitleForms {
    QStringList forms;
    QString name;
    QString notes;
    QString mark;
};

ReportTitleForms TitleForms(const QString& title, const QString& fileName, const QStringList& notes,
                            bool modified) {
    // The title's parts: the run's prefix before the file's name, the
    // folder note and the other notes.
    const bool named = !fileName.isEmpty() && title.endsWith(fileName);
    const QString prefix = named ? title.left(title.size() - fileName.size()) : QString();
    const QString name = named ? fileName : title;
    const QString folderWord = QStringLiteral("in ");
    QString folder;
    QStringList states;
    for (const QString& note : notes) {
        if (note.startsWith(folderWord) && folder.isEmpty())
            folder = note;
        else
            states.append(note);
    }
    QString shortFolder;
    if (!folder.isEmpty()) {
        const QString path = QDir::fromNativeSeparators(folder.mid(folderWord.size()));
        const QString last = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        shortFolder = last.isEmpty() ? folder : folderWord + QChar(0x2026) + QDir::separator() + last;
    }
    const QString mark = modified ? QStringLiteral("*") : QString();
    auto after = [&](const QString& folderShown) {
        QStringList shown;
        if (!folderShown.isEmpty()) shown.append(folderShown);
        shown.append(states);
        return (shown.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(shown.join(QStringLiteral(", ")))) +
               mark;
    };
    return {{prefix + name + after(folder), prefix + name + after(shortFolder), name + after(shortFolder),
             name + after(QString())},
            name,
            states.join(QStringLiteral(", ")),
            mark};
}

}  // namespace

QString FittedReportTitle(const QString& title, const QString& fileName, const QStringList& notes,
                          bool modified, const QFontMetrics& metrics, int width) {
    const ReportTitleForms shown = TitleForms(title, fileName, notes, modified);
    for (const QString& form : shown.forms)
        if (metrics.horizontalAdvance(form) <= width) return form;
    // The name tells the file, and of the windows of one run only its
    // extension tells them apart ("BP.OPT", "BP.RPT"): the name stays whole,
    // with the edit mark, as long as it fits, and the other notes are
    // shortened at their end, then left out.
    const QString ellipsis(QChar(0x2026));
    const int nameWidth = metrics.horizontalAdvance(shown.name + shown.mark);
    if (!shown.notes.isEmpty()) {
        const QString brackets = QStringLiteral(" ()");
        const int room = width - nameWidth - metrics.horizontalAdvance(brackets);
        if (room >= metrics.horizontalAdvance(ellipsis)) {
            const QString notesShown = metrics.elidedText(shown.notes, Qt::ElideRight, room);
            if (!notesShown.isEmpty())
                return shown.name + QStringLiteral(" (") + notesShown + QStringLiteral(")") + shown.mark;
        }
    }
    if (nameWidth <= width) return shown.name + shown.mark;
    // A name too long for the bar is shortened at the end of its stem, its
    // extension kept whole ("warn….msg").
    const qsizetype dot = shown.name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
        const QString extension = shown.name.mid(dot) + shown.mark;
        const int room = width - metrics.horizontalAdvance(extension);
        if (room >= metrics.horizontalAdvance(ellipsis)) {
            const QString stem = metrics.elidedText(shown.name.left(dot), Qt::ElideRight, room);
            if (!stem.isEmpty()) return stem + extension;
        }
    }
    return metrics.elidedText(shown.name + shown.mark, Qt::ElideRight, width);
}

int CChildFrame::TitleBarNeeds() const {
    // The bar as the window draws it: its buttons and icon take what its
    // label does not.
    QStyleOptionTitleBar bar;
    bar.initFrom(this);
    bar.titleBarFlags = windowFlags();
    bar.titleBarState = static_cast<int>(windowState());
    bar.subControls = QStyle::SC_All;
    bar.rect = QRect(0, 0, width(), style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    const int label =
        style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, this).width();
    // The shortest form of the title that FittedReportTitle shows whole.
    const QString path = GetDocument()->GetPathName();
    const QString essential =
        TitleForms(GetDocument()->GetTitle(), path.isEmpty() ? QString() : QFileInfo(path).fileName(),
                   m_titleNotes, isWindowModified())
            .forms.constLast();
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    return width() - label + kLabelMargin + metrics.horizontalAdvance(essential);
}

int CChildFrame::LeastTileHeight() const {
    constexpr int kLines = 2;
    return height() - m_view->viewport()->height() + kLines * m_view->fontMetrics().lineSpacing();
}

bool CChildFrame::OnFileClose() {
    return close();
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    if (!GetDocument()->SaveModified()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}
