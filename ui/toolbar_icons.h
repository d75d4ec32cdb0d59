// The images of the toolbars and windows: a rounded tile in a colour with a
// short glyph, drawn at run time.
//
// Called by: CMainFrame (toolbars 128 and 130, the window icon), CChildFrame
// (toolbar 129).
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// Tile colours of the dairy (and crop) and the beef toolbars and the report frames.
inline const QColor kDairyTileColour(0x2f, 0x6f, 0xb3);
inline const QColor kBeefTileColour(0x8b, 0x45, 0x13);
inline const QColor kReportTileColour(0x4a, 0x6b, 0x3a);

QIcon TileIcon(const QString& glyph, const QColor& colour);
