// Where the windows the program places open: wholly inside the available
// area of their screen (the screen less its panels and docks). A window too
// large for that area is first made as small as the area allows, never
// smaller than its least size.
//
// Called by: the help window, the run dialog, the bar graph and footprint
// windows, the main window, the message boxes. Calls: QScreen, QStyle.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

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
// of one desktop are alike), else none.
QMargins WindowFrameMargins(const QWidget& window);

// The size of `window`'s frame with its contents at `size`.
QSize FrameSize(const QWidget& window, const QSize& size);

// Moves the top-level `window`, shown or not, so that its frame lies wholly
// inside AvailableScreenArea; a window whose frame is larger than the area
// is first made smaller.
void KeepOnScreen(QWidget& window);

// Centres `window`'s frame on the frame of `owner`, then KeepOnScreen.
void CentreOnOwner(QWidget& window, const QWidget& owner);

// The least width at which `window`'s caption shows whole on its title bar:
// the caption in a bold font, beside room for the window's icon, its three
// buttons and the gaps between them (six squares as wide as the style's
// title bar is high). The window system draws the bar; this is its usual
// make.
int CaptionWidth(const QWidget& window);
