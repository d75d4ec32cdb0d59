// The images of the toolbars and windows: SVG icons of our own, one per
// command, built into the program (ui/res/icons). Each is a rounded tile with
// a white glyph; the tile is blue on the crop and dairy toolbar (128), brown
// on the beef toolbar (130) and green on the report frames' toolbar (129).
// Every icon is rendered at 16, 24 and 32 pixels.
//
// Called by: CMainFrame (toolbars 128 and 130, the window icon), CChildFrame
// (toolbar 129 and its window icon), the dialogs (the application's picture).
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Tile colours of the dairy (and crop) and the beef toolbars and the report frames.
inline const QColor kDairyTileColour(0x2f, 0x6f, 0xb3);
inline const QColor kBeefTileColour(0x8b, 0x45, 0x13);
inline const QColor kReportTileColour(0x4a, 0x6b, 0x3a);

// The icon named `name` (":/icons/<name>.svg") on a tile of `colour`; a null
// icon when there is no such image.
QIcon ToolIcon(const QString& name, const QColor& colour);
// The image name of a command's toolbar button, or an empty string.
QString CommandIconName(int command);
// The application's icon and its picture at a size [pixels].
QIcon ApplicationIcon();
QPixmap ApplicationPicture(int size);
