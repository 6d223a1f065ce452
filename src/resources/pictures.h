#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

// The program's own pictures, drawn from the SVG files compiled into this library. Every
// function needs a QGuiApplication; a size with no area gives a null pixmap. Sizes are
// logical pixels: a picture is drawn with as many device pixels as the screen with the
// highest scale gives them, so that it is sharp there.
namespace resources {

enum class ToolbarImage { Open, Save, Print, New, View, Time, Date, Delete, Setup, Rename };

// Icons are drawn from their SVG at whatever size and scale they are shown.
QIcon programIcon();
QIcon noteIcon();
QIcon newNoteIcon();
QIcon trayIcon();

// The picture is scaled to fit inside the pixmap, keeping its shape, and centred; the rest
// of the pixmap is transparent.
QPixmap splashPicture(QSize pixels);
QPixmap aboutPicture(QSize pixels);

// A drag's pictures: a note sheet on its way, a hand holding a dotted frame
// where it may be dropped, and a stop sign where it may not.
QPixmap dragNotePicture(int size);
QPixmap dragDropPicture(int size);
QPixmap dragNoPicture(int size);

QPixmap toolbarImage(ToolbarImage which, int size);

} // namespace resources
