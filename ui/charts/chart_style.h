// What the bar graph and the footprint chart share: the background grey,
// the application's font sized in pixels (points at 96 dpi) so that an image comes out the
// same with or without a display, the window's size from dialog units, and
// where the window opens and the writing of the chart image.
// Called by: CBargraph, CFootPrint. Calls: the window placement
// (window_placement.h).
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDialog>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "farmdata/file_replacement.h"

namespace chart_style {

inline const QColor kBackground(0x96, 0x96, 0x96);
inline const QColor kWhite(0xff, 0xff, 0xff);

// The charts' font: the application's own, the face of the window's text,
// `pixels` pixels high. A face named for another system resolves to whatever
// face a machine matches it with, whose digits may be lower than the
// window's and whose lines may be spaced so far apart that an axis has no
// room for its digits; the window's own face is there on every machine and
// reads as its text does.
inline QFont ChartFont(double pixels, bool bold = false) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

// The charts' font of `points` points at 96 dpi, in pixels.
inline QFont PointFont(double points, bool bold = false) {
    return ChartFont(points * 96.0 / 72.0, bold);
}

// The pixel size of a chart's text in the fonts `fontOf` gives (of a pixel
// size) on a chart shown at `scale` (screen pixels an image pixel) beside
// text in the font `text`: at least `least`, and on screen at least as large
// as that text, its digits as tall as the text's.
double ShownTextPixels(double scale, const QFont& text, double least,
                       const std::function<QFont(double pixels)>& fontOf);

// Dialog units of the classic 8-point dialog font in pixels (1.5 across,
// 1.625 down).
inline int DluX(int units) {
    return static_cast<int>(std::lround(units * 1.5));
}
inline int DluY(int units) {
    return static_cast<int>(std::lround(units * 1.625));
}

// Where a chart window whose frame is `size` opens, given its owner's frame
// `owner`, the owner's document area `documents` (where the run's reports
// open) and the screen's free area `screen`: beside the owner, to its right,
// below it, to its left or above it, each slid along its side onto the
// screen; of these the place that covers least of the document area, then
// least of the owner, the first on a tie. So the window opens beside the
// main window when the screen has room for it there, and else covers as
// little of the reports as it can.
QPoint ChartWindowPosition(const QSize& size, const QRect& owner, const QRect& documents, const QRect& screen);

// The size of a chart window whose contents are `size` at full scale: that
// size, or, on a screen whose available area is too small for the window's
// frame, that size scaled down evenly until the frame fits the area.
QSize FittedChartSize(const QWidget& window, const QSize& size);

// Moves `window` (not yet shown) to ChartWindowPosition beside the window of
// its parent; the document area is the parent window's central widget when
// it is a main window. A window without a parent, or with one that is not
// shown, is left where the framework puts it.
void PlaceChartWindow(QDialog& window);

// A modeless chart window with a caption and a system menu, `widthDlu` x
// `heightDlu` dialog units (scaled down by FittedChartSize on a small
// screen, where the window lays its contents out at its size), placed by
// PlaceChartWindow, that deletes itself when closed. Each window gives its
// caption: what it shows. With a valid `least` the window may be resized
// (down to that size, or to the size it opens at when that is smaller) and
// maximized; else its size is fixed.
inline void SetUpChartWindow(QDialog& window, const QString& name, int widthDlu, int heightDlu,
                             const QSize& least = QSize()) {
    window.setObjectName(name);
    window.setAttribute(Qt::WA_DeleteOnClose);
    Qt::WindowFlags flags =
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (least.isValid()) flags |= Qt::WindowMaximizeButtonHint;
    window.setWindowFlags(flags);
    window.setModal(false);
    const QSize size = FittedChartSize(window, QSize(DluX(widthDlu), DluY(heightDlu)));
    if (least.isValid()) {
        window.setMinimumSize(least.boundedTo(size));
        window.resize(size);
    } else {
        window.setFixedSize(size);
    }
    PlaceChartWindow(window);
}

// Writes `image` as the PNG file `fileName` through a temporary file renamed
// over it, as the run writes its files: a link of that name is replaced,
// never written through, and the file is never found half-written. False
// when it could not be written.
inline bool SavePngFile(const QImage& image, const QString& fileName) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
    FileReplacement replacement;  // abandoned unless committed
    std::FILE* file = replacement.Begin(QFile::encodeName(fileName).toStdString());
    if (file == nullptr) return false;
    std::fwrite(png.constData(), 1, static_cast<std::size_t>(png.size()), file);
    return replacement.CloseAndCommit(file);
}

}  // namespace chart_style
