// What the bar graph and the footprint chart share: the background grey,
// fonts sized in pixels (points at 96 dpi) so that an image comes out the
// same with or without a display, the window's size from dialog units, and
// the writing of the chart image.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDialog>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <cmath>
#include <cstdio>

#include "farmdata/file_replacement.h"

namespace chart_style {

inline const QColor kBackground(0x96, 0x96, 0x96);
inline const QColor kWhite(0xff, 0xff, 0xff);

// A font of `points` points at 96 dpi, in pixels.
inline QFont PointFont(const QString& family, double points, bool bold = false) {
    QFont font(family);
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    return font;
}

// Dialog units of the classic 8-point dialog font in pixels (1.5 across,
// 1.625 down).
inline int DluX(int units) {
    return static_cast<int>(std::lround(units * 1.5));
}
inline int DluY(int units) {
    return static_cast<int>(std::lround(units * 1.625));
}

// A modeless chart window with a caption, a system menu and an empty title,
// `widthDlu` x `heightDlu` dialog units, that deletes itself when closed.
inline void SetUpChartWindow(QDialog& window, const QString& name, int widthDlu, int heightDlu) {
    window.setObjectName(name);
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    window.setWindowTitle(QString());
    window.setModal(false);
    window.setFixedSize(DluX(widthDlu), DluY(heightDlu));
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
    const auto size = static_cast<std::size_t>(png.size());
    const bool written = std::fwrite(png.constData(), 1, size, file) == size && std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    return written && closed && replacement.Commit();
}

}  // namespace chart_style
