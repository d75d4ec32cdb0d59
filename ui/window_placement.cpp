// Where the program's own windows open: inside the screen's available area.
#include "ui/window_placement.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace {

// The border assumed on each side of a frame the window system has not told
// of [pixels].
constexpr int kAssumedBorder = 4;

// The window `window` belongs to, when there is one other than itself.
const QWidget* OwnerOf(const QWidget& window) {
    const QWidget* owner = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
    if (owner == nullptr) owner = QApplication::activeWindow();
    return owner != &window ? owner : nullptr;
}

// The frame around a shown window's contents, from its frame and contents
// rectangles.
QMargins ShownFrame(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

}  // namespace

QRect FitInside(QRect frame, const QRect& available) {
    if (!available.isValid()) return frame;
    frame.setSize(frame.size().boundedTo(available.size()));
    frame.moveLeft(std::clamp(frame.left(), available.left(), available.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), available.top(), available.bottom() + 1 - frame.height()));
    return frame;
}

QRect AvailableScreenArea(const QWidget& window) {
    const QWidget* owner = OwnerOf(window);
    const QScreen* screen = owner != nullptr ? owner->screen() : window.screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QMargins WindowFrameMargins(const QWidget& window) {
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint)) return QMargins();
    QMargins frame;
    if (window.isVisible()) {
        frame = ShownFrame(window);
    } else if (const QWidget* owner = OwnerOf(window); owner != nullptr && owner->isVisible()) {
        frame = ShownFrame(*owner);
    }
    // No title bar known (the offscreen platform tells of a thin border all
    // round, an X server without a window manager of none): one is assumed,
    // and a border on each side no thinner than a common one.
    if (frame.top() <= frame.left()) {
        auto border = [](int side) { return std::max(side, kAssumedBorder); };
        frame = QMargins(border(frame.left()), border(frame.top()) + TitleBarAllowance(window),
                         border(frame.right()), border(frame.bottom()));
    }
    return frame;
}

int TitleBarAllowance(const QWidget& window) {
    return window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
}

void PlaceFrame(QWidget& window, const QRect& frame) {
    const QMargins margins = WindowFrameMargins(window);
    const QRect contents = frame.marginsRemoved(margins);
    window.setGeometry(QRect(contents.topLeft(), contents.size().expandedTo(window.minimumSize())));
}

QSize FrameSize(const QWidget& window, const QSize& size) {
    return size.grownBy(WindowFrameMargins(window));
}

void KeepOnScreen(QWidget& window) {
    const QRect area = AvailableScreenArea(window);
    if (!area.isValid()) return;
    const QMargins frame = WindowFrameMargins(window);
    // The frame as the window system draws it, or as assumed around the
    // contents.
    const QRect outer = window.geometry().marginsAdded(frame);
    const QRect fitted = FitInside(outer, area);
    if (fitted != outer) PlaceFrame(window, fitted);
}

void CentreOnOwner(QWidget& window, const QWidget& owner) {
    const QSize frame = FrameSize(window, window.size());
    const QPoint centre = owner.geometry().marginsAdded(WindowFrameMargins(owner)).center();
    PlaceFrame(window, QRect(centre - QPoint(frame.width() / 2, frame.height() / 2), frame));
    KeepOnScreen(window);
}

void FitDialogToScreen(QDialog& dialog) {
    const QRect area = AvailableScreenArea(dialog);
    if (area.isValid()) {
        if (QLayout* layout = dialog.layout()) layout->activate();
        // The size given it, else the size it asks for.
        const QSize wanted = (dialog.testAttribute(Qt::WA_Resized) ? dialog.size() : dialog.sizeHint())
                                 .expandedTo(dialog.minimumSizeHint());
        const QSize room = area.size().shrunkBy(WindowFrameMargins(dialog));
        auto* column = qobject_cast<QBoxLayout*>(dialog.layout());
        if (column != nullptr && (wanted.width() > room.width() || wanted.height() > room.height())) {
            // Each part but the buttons goes into a scroll area of its own.
            for (int i = 0; i < column->count(); ++i) {
                QWidget* part = column->itemAt(i)->widget();
                if (part == nullptr || qobject_cast<QDialogButtonBox*>(part) != nullptr) continue;
                const int stretch = column->stretch(i);
                column->removeWidget(part);
                auto* scroller = new QScrollArea(&dialog);
                scroller->setFrameShape(QFrame::NoFrame);
                scroller->setWidgetResizable(true);
                scroller->setWidget(part);
                column->insertWidget(i, scroller, stretch);
            }
            // The least size the layout gave the dialog is that of its
            // scrolled parts now.
            column->activate();
            // Room beside the contents for a scroll bar where they scroll.
            const int bar = dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &dialog);
            QSize size = wanted;
            if (wanted.height() > room.height()) size.rwidth() += bar;
            if (size.width() > room.width()) size.rheight() += bar;
            dialog.resize(size.boundedTo(room).expandedTo(dialog.minimumSizeHint()));
        } else if (!dialog.testAttribute(Qt::WA_Resized)) {
            dialog.resize(wanted);
        }
    }
    if (const QWidget* owner = OwnerOf(dialog); owner != nullptr && owner->isVisible())
        CentreOnOwner(dialog, *owner);
    else
        KeepOnScreen(dialog);
}

QString ShownTitle(const QWidget& window) {
    return QString(window.windowTitle())
        .replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
}

int CaptionWidth(const QWidget& window) {
    QFont font = window.font();
    font.setBold(true);
    const int bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return QFontMetrics(font).horizontalAdvance(ShownTitle(window)) + 6 * bar;
}

QList<QRect> TileGrid(const QRect& area, int count, int columns) {
    QList<QRect> tiles;
    if (count <= 0 || columns <= 0) return tiles;
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int inRow = row == rows - 1 ? count - row * columns : columns;
        const int column = i - row * columns;
        const int left = area.left() + area.width() * column / inRow;
        const int right = area.left() + area.width() * (column + 1) / inRow;
        const int top = area.top() + area.height() * row / rows;
        const int bottom = area.top() + area.height() * (row + 1) / rows;
        tiles.append(QRect(left, top, right - left, bottom - top));
    }
    return tiles;
}
