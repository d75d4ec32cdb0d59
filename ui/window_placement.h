// Where the windows the program places open: wholly inside the available
// area of their screen (the screen less its panels and docks). A window too
// large for that area is first made as small as the area allows, never
// smaller than its least size.
//
// Called by: the help window, the run dialog, the bar graph and footprint
// windows, the main window, the message boxes. Calls: QScreen, QStyle.
#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

class QDialog;
class QWidget;

// `frame` made no larger than `available`, then moved as little as needed to
// lie wholly inside it. An invalid area leaves the frame as it is.
QRect FitInside(QRect frame, const QRect& available);

// The available area of the screen `window` opens on: that of the window it
// belongs to (its parent's window, else the active window), else that of the
// primary screen; invalid without a screen.
QRect AvailableScreenArea(const QWidget& window);

// The frame the window system draws around `window`: its own once it is
// shown, else one as thick as that of the window it belongs to (the frames
// of one desktop are alike), else none. A frame whose top is no thicker than
// its sides has no title bar the program knows of (the window system has not
// told it yet, or tells nothing): a title bar as high as TitleBarAllowance is
// then assumed on top, and a border of a few pixels all round, so that a
// window placed by it never has its title bar above the screen. A frameless
// window has none.
QMargins WindowFrameMargins(const QWidget& window);

// The height assumed for a title bar the window system has not told of: the
// style's title bar height.
int TitleBarAllowance(const QWidget& window);

// Gives the top-level `window` the contents rectangle that lies inside
// `frame` (WindowFrameMargins less), never smaller than its least size. The
// contents are placed rather than the frame, so that the frame assumed is
// the frame that counts even where the window system tells of another.
void PlaceFrame(QWidget& window, const QRect& frame);

// The size of `window`'s frame with its contents at `size`.
QSize FrameSize(const QWidget& window, const QSize& size);

// Moves the top-level `window`, shown or not, so that its frame lies wholly
// inside AvailableScreenArea; a window whose frame is larger than the area
// is first made smaller.
void KeepOnScreen(QWidget& window);

// Centres `window`'s frame on the frame of `owner`, then KeepOnScreen.
void CentreOnOwner(QWidget& window, const QWidget& owner);

// Readies a dialog built elsewhere (Qt's own) to open on the screen of its
// owner: where its size (the one given it, else the one it asks for) is more
// than the available area allows, what lies
// above its buttons scrolls, so that the dialog fits and its buttons stay in
// reach. Then centres it on its owner's window, or keeps it on the screen.
// Call before the dialog is shown.
void FitDialogToScreen(QDialog& dialog);

// `window`'s title as its title bar shows it: Qt's edit mark "[*]" as "*"
// while the window is marked modified, else left out.
QString ShownTitle(const QWidget& window);

// The least width at which `window`'s caption shows whole on its title bar:
// the caption in a bold font, beside room for the window's icon, its three
// buttons and the gaps between them (six squares as wide as the style's
// title bar is high). The window system draws the bar; this is its usual
// make.
int CaptionWidth(const QWidget& window);

// `count` tiles filling `area` in rows of `columns`, row by row; a last row
// of fewer tiles shares the whole width among them.
QList<QRect> TileGrid(const QRect& area, int count, int columns);
