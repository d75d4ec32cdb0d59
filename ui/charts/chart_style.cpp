// Where the bar graph and footprint windows open.
#include "ui/charts/chart_style.h"

#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <cstdint>

namespace chart_style {

namespace {

// The area two rectangles share [square pixels].
std::int64_t SharedArea(const QRect& a, const QRect& b) {
    const QRect shared = a.intersected(b);
    return shared.isEmpty() ? 0 : std::int64_t{shared.width()} * shared.height();
}

// `rect` moved as little as needed to lie on `screen`; one larger than the
// screen keeps its top left on it.
QRect OnScreen(QRect rect, const QRect& screen) {
    if (!screen.isValid()) return rect;
    if (rect.right() > screen.right()) rect.moveRight(screen.right());
    if (rect.bottom() > screen.bottom()) rect.moveBottom(screen.bottom());
    if (rect.left() < screen.left()) rect.moveLeft(screen.left());
    if (rect.top() < screen.top()) rect.moveTop(screen.top());
    return rect;
}

}  // namespace

QPoint ChartWindowPosition(const QSize& size, const QRect& owner, const QRect& documents, const QRect& screen) {
    const QPoint beside[] = {QPoint(owner.right() + 1, owner.top()), QPoint(owner.left(), owner.bottom() + 1),
                             QPoint(owner.left() - size.width(), owner.top()),
                             QPoint(owner.left(), owner.top() - size.height())};
    QRect best;
    std::int64_t bestDocuments = -1;
    std::int64_t bestOwner = -1;
    for (const QPoint& corner : beside) {
        const QRect place = OnScreen(QRect(corner, size), screen);
        const std::int64_t covered = SharedArea(place, documents);
        const std::int64_t ownerCovered = SharedArea(place, owner);
        if (bestDocuments < 0 || covered < bestDocuments ||
            (covered == bestDocuments && ownerCovered < bestOwner)) {
            best = place;
            bestDocuments = covered;
            bestOwner = ownerCovered;
        }
    }
    return best.topLeft();
}

void PlaceChartWindow(QDialog& window) {
    const QWidget* parent = window.parentWidget();
    if (parent == nullptr) return;
    const QWidget* owner = parent->window();
    if (!owner->isVisible()) return;
    const QWidget* documents = owner;
    if (const auto* main = qobject_cast<const QMainWindow*>(owner); main != nullptr && main->centralWidget())
        documents = main->centralWidget();
    const QRect documentArea(documents->mapToGlobal(QPoint(0, 0)), documents->size());
    const QRect ownerFrame = owner->frameGeometry();
    // The window's frame is taken to be as thick as its owner's.
    const QSize frame = window.size() + (ownerFrame.size() - owner->geometry().size());
    const QScreen* screen = owner->screen();
    window.move(ChartWindowPosition(frame, ownerFrame, documentArea,
                                    screen != nullptr ? screen->availableGeometry() : QRect()));
}

}  // namespace chart_style
