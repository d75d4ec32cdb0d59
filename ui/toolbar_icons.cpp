// Toolbar and window images.
// Called by: CMainFrame, CChildFrame. Calls: QPainter.
#include "ui/toolbar_icons.h"

#include <QPainter>
#include <QPixmap>

QIcon TileIcon(const QString& glyph, const QColor& colour) {
    constexpr int kSize = 24;
    constexpr int kLongGlyph = 2;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(1, 1, kSize - 2, kSize - 2), 4, 4);
    QFont font = painter.font();
    font.setPixelSize(glyph.size() > kLongGlyph ? 9 : 11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}
