// Where the bar graph and footprint windows open, and the size of their
// texts on screen.
#include "ui/charts/chart_style.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QMainWindow>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ui/window_placement.h"

namespace chart_style {

namespace {

// The most pixels a chart's text grows by, a pixel at a time, to reach the
// height of the window's digits.
constexpr int kMostTextSteps = 100;

// The area two rectangles share [square pixels].
std::int64_t SharedArea(const QRect& a, const QRect& b) {
    const QRect shared = a.intersected(b);
    return shared.isEmpty() ? 0 : std::int64_t{shared.width()} * shared.height();
}

}  // namespace

double ShownTextPixels(double scale, const QFont& text, double least,
                       const std::function<QFont(double pixels)>& fontOf) {
    // A scale that is zero, negative or not a number fails this test, so no division by it happens
    // and the least size is returned as it is.
    if (!(scale > 0.0)) return least;
    // The height of a digit of the text, which a digit of the chart reaches
    // on screen.
    const QString zero = QStringLiteral("0");
    const double digit = QFontMetricsF(text).tightBoundingRect(zero).height();
    // The search starts at the text's pixel size divided by the scale, rounded up, and never below
    // `least`: text of 12 pixels on a chart shown at scale 0.5 starts at 24 pixels.
    double pixels = std::max(least, std::ceil(QFontInfo(text).pixelSize() / scale));
    // The chart's size grows one pixel at a time until its scaled digit height reaches the text's,
    // giving up after kMostTextSteps steps with the size reached by then.
    for (int larger = 0; larger < kMostTextSteps; ++larger) {
        if (QFontMetricsF(fontOf(pixels)).tightBoundingRect(zero).height() * scale >= digit) break;
        pixels += 1.0;
    }
    return pixels;
}

QPoint ChartWindowPosition(const QSize& size, const QRect& owner, const QRect& documents, const QRect& screen) {
    // The four candidates are tried in the order right, below, left, above, and that order decides
    // ties.
    const QPoint beside[] = {QPoint(owner.right() + 1, owner.top()), QPoint(owner.left(), owner.bottom() + 1),
                             QPoint(owner.left() - size.width(), owner.top()),
                             QPoint(owner.left(), owner.top() - size.height())};
    QRect best;
    std::int64_t bestDocuments = -1;
    std::int64_t bestOwner = -1;
    for (const QPoint& corner : beside) {
        const QRect place = FitInside(QRect(corner, size), screen);
        const std::int64_t covered = SharedArea(place, documents);
        const std::int64_t ownerCovered = SharedArea(place, owner);
        // The first candidate is always taken, because bestDocuments starts at -1; after that only
        // a strictly smaller cover wins.
        if (bestDocuments < 0 || covered < bestDocuments ||
            (covered == bestDocuments && ownerCovered < bestOwner)) {
            best = place;
            bestDocuments = covered;
            bestOwner = ownerCovered;
        }
    }
    return best.topLeft();
}

QSize FittedChartSize(const QWidget& window, const QSize& size) {
    const QRect area = AvailableScreenArea(window);
    // An invalid screen area or an empty size leaves the size unchanged.
    if (!area.isValid() || size.isEmpty()) return size;
    const QSize frame = FrameSize(window, size) - size;
    // The scale is the smaller of the two free-room ratios, capped at 1. With 1264 x 680 of room
    // left after the frame and a 1200 x 900 chart, the scale is about 0.756 and the chart about
    // 906 x 680.
    const double scale = std::min({1.0, static_cast<double>(area.width() - frame.width()) / size.width(),
                                   static_cast<double>(area.height() - frame.height()) / size.height()});
    if (scale >= 1.0) return size;
    // Truncation rounds the size down, so the framed window does not grow past the area.
    return QSize(static_cast<int>(size.width() * scale), static_cast<int>(size.height() * scale));
}

void PlaceChartWindow(QDialog& window) {
    const QWidget* parent = window.parentWidget();
    if (parent == nullptr) return;
    const QWidget* owner = parent->window();
    if (!owner->isVisible()) return;
    const QWidget* documents = owner;
    // A main window's central widget is where the reports open, so it is taken as the document
    // area instead of the whole window.
    if (const auto* main = qobject_cast<const QMainWindow*>(owner); main != nullptr && main->centralWidget())
        documents = main->centralWidget();
    const QRect documentArea(documents->mapToGlobal(QPoint(0, 0)), documents->size());
    const QSize frame = FrameSize(window, window.size());
    // The owner's rectangle includes its frame, so that the chart window is placed beside its
    // title bar and borders, not over them.
    const QRect ownerFrame = owner->geometry().marginsAdded(WindowFrameMargins(*owner));
    PlaceFrame(
        window,
        QRect(ChartWindowPosition(frame, ownerFrame, documentArea, AvailableScreenArea(window)), frame));
}

}  // namespace chart_style
