#include "resources/pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <QtMath>

// Q_INIT_RESOURCE declares the rcc function in the enclosing namespace, so it has to be
// called from the global one.
static void registerPictureFiles() {
    Q_INIT_RESOURCE(resources);
}

namespace resources {

namespace {

void ensureRegistered() {
    static const bool registered = [] {
        registerPictureFiles();
        return true;
    }();
    (void)registered;
}

QString pathOf(const char* file) {
    ensureRegistered();
    return QStringLiteral(":/dederuv/") + QLatin1String(file);
}

QPixmap render(const char* file, QSize pixels) {
    if (pixels.isEmpty()) {
        return {};
    }
    QSvgRenderer renderer(pathOf(file));
    // Drawn at the screen's own pixels, so that a picture stays sharp where a
    // logical pixel is several device pixels; it still shows `pixels` large.
    const qreal ratio = QGuiApplication::instance() ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(qCeil(pixels.width() * ratio), qCeil(pixels.height() * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    if (!renderer.isValid()) {
        return pixmap;
    }
    QSizeF drawn = renderer.viewBoxF().size();
    if (drawn.isEmpty()) {
        drawn = QSizeF(pixels);
    }
    drawn.scale(QSizeF(pixels), Qt::KeepAspectRatio);
    const QRectF target((pixels.width() - drawn.width()) / 2.0,
                        (pixels.height() - drawn.height()) / 2.0, drawn.width(), drawn.height());
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, target);
    return pixmap;
}

// Drawn from the SVG at whatever size and scale the icon is shown.
QIcon icon(const char* file) {
    return QIcon(pathOf(file));
}

const char* toolbarFile(ToolbarImage which) {
    switch (which) {
    case ToolbarImage::Open:
        return "tb_open.svg";
    case ToolbarImage::Save:
        return "tb_save.svg";
    case ToolbarImage::Print:
        return "tb_print.svg";
    case ToolbarImage::New:
        return "tb_new.svg";
    case ToolbarImage::View:
        return "tb_view.svg";
    case ToolbarImage::Time:
        return "tb_time.svg";
    case ToolbarImage::Date:
        return "tb_date.svg";
    case ToolbarImage::Delete:
        return "tb_delete.svg";
    case ToolbarImage::Setup:
        return "tb_setup.svg";
    case ToolbarImage::Rename:
        return "tb_rename.svg";
    }
    return "tb_new.svg";
}

} // namespace

// Every window of a kind shows the same icon; drawing it once spares each new
// window the rendering and the memory of its own copies.
QIcon programIcon() {
    static const QIcon drawn = icon("dederuv.svg");
    return drawn;
}
QIcon noteIcon() {
    static const QIcon drawn = icon("note.svg");
    return drawn;
}
QIcon newNoteIcon() {
    static const QIcon drawn = icon("new_note.svg");
    return drawn;
}
QIcon trayIcon() {
    static const QIcon drawn = icon("tray.svg");
    return drawn;
}

QPixmap splashPicture(QSize pixels) {
    return render("splash.svg", pixels);
}
QPixmap aboutPicture(QSize pixels) {
    return render("about.svg", pixels);
}

QPixmap dragNotePicture(int size) {
    return render("drag_note.svg", QSize(size, size));
}
QPixmap dragDropPicture(int size) {
    return render("drag_drop.svg", QSize(size, size));
}
QPixmap dragNoPicture(int size) {
    return render("drag_no.svg", QSize(size, size));
}

QPixmap toolbarImage(ToolbarImage which, int size) {
    return render(toolbarFile(which), QSize(size, size));
}

} // namespace resources
