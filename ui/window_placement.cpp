// Where the program's own windows open: inside the screen's available area.
#include "ui/window_placement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace {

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
    if (window.isVisible()) return ShownFrame(window);
    const QWidget* owner = OwnerOf(window);
    return owner != nullptr && owner->isVisible() ? ShownFrame(*owner) : QMargins();
}

QSize FrameSize(const QWidget& window, const QSize& size) {
    return size.grownBy(WindowFrameMargins(window));
}

void KeepOnScreen(QWidget& window) {
    const QRect area = AvailableScreenArea(window);
    if (!area.isValid()) return;
    const QMargins frame = WindowFrameMargins(window);
    // The position of a top-level window is that of its frame.
    const QRect fitted = FitInside(QRect(window.pos(), window.size().grownBy(frame)), area);
    const QSize contents = fitted.size().shrunkBy(frame).expandedTo(window.minimumSize());
    if (contents != window.size()) window.resize(contents);
    window.move(fitted.topLeft());
}

void CentreOnOwner(QWidget& window, const QWidget& owner) {
    const QSize frame = FrameSize(window, window.size());
    window.move(owner.frameGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
    KeepOnScreen(window);
}

int CaptionWidth(const QWidget& window) {
    QFont font = window.font();
    font.setBold(true);
    const int bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + 6 * bar;
}
