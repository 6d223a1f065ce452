#include "resources/pictures.h"

#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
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

// The picture drawn into a transparent pixmap of `pixels` device pixels that
// shows `area` logical pixels large at `ratio` device pixels to one, scaled to
// fit and centred there.
QPixmap renderAt(const char* file, QSize pixels, QSizeF area, qreal ratio) {
    QSvgRenderer renderer(pathOf(file));
    QPixmap pixmap(pixels);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    if (!renderer.isValid()) {
        return pixmap;
    }
    QSizeF drawn = renderer.viewBoxF().size();
    if (drawn.isEmpty()) {
        drawn = area;
    }
    drawn.scale(area, Qt::KeepAspectRatio);
    const QRectF target((area.width() - drawn.width()) / 2.0,
                        (area.height() - drawn.height()) / 2.0, drawn.width(), drawn.height());
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, target);
    return pixmap;
}

QPixmap render(const char* file, QSize pixels) {
    if (pixels.isEmpty()) {
        return {};
    }
    // Drawn at the screen's own pixels, so that a picture stays sharp where a
    // logical pixel is several device pixels; it still shows `pixels` large.
    const qreal ratio = QGuiApplication::instance() ? qGuiApp->devicePixelRatio() : 1.0;
    return renderAt(file, QSize(qCeil(pixels.width() * ratio), qCeil(pixels.height() * ratio)),
                    QSizeF(pixels), ratio);
}

// The sizes a window's icon goes to the window manager in. Without them Qt
// sends a scalable icon at 16, 32, 64 and 128 pixels, to every window; the
// largest is three quarters of those bytes, and no title bar, task list or tray
// shows one that large.
constexpr int kWindowIconSides[] = {16, 24, 32, 48, 64};

// An icon drawn from its SVG at each size it is shown in, once per size, and
// kept: every window of a kind shares it. Drawn here rather than by Qt's SVG icon
// plugin, which would load and keep a plugin and its own copies for the same
// pictures. These icons mark windows and the tray, which show no disabled or
// selected look, so every mode gets the same drawing.
class PictureIconEngine : public QIconEngine {
public:
    explicit PictureIconEngine(const char* file) : m_file(file) {}

    QIconEngine* clone() const override { return new PictureIconEngine(*this); }
    QString key() const override { return QStringLiteral("DederuvPicture"); }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        if (size.isEmpty()) {
            return {};
        }
        const quint64 key = (quint64(quint32(size.width())) << 32) | quint32(size.height());
        auto kept = m_drawn.constFind(key);
        if (kept == m_drawn.constEnd()) {
            kept = m_drawn.insert(key, renderAt(m_file, size, QSizeF(size), 1.0));
        }
        return *kept;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const QSize pixels(qCeil(rect.width() * ratio), qCeil(rect.height() * ratio));
        painter->drawPixmap(rect, pixmap(pixels, mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : kWindowIconSides) {
            sizes.append(QSize(side, side));
        }
        return sizes;
    }

private:
    const char* m_file;
    QHash<quint64, QPixmap> m_drawn;
};

// Drawn from the SVG at whatever size and scale the icon is shown.
QIcon icon(const char* file) {
    return QIcon(new PictureIconEngine(file));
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
