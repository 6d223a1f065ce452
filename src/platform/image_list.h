#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

#include <functional>

namespace platform {

// Images of one size for a toolbar, counted from 1, each with an optional key.
// An image given as a way to draw it is drawn the first time it is asked for and
// kept: a list whose toolbar never shows costs no drawing.
class ImageList {
public:
    using Drawing = std::function<QPixmap()>;

    explicit ImageList(int size) : m_size(size) {}

    int imageSize() const { return m_size; }
    void add(const QPixmap& image, const QString& key = {});
    void add(Drawing draw, const QString& key = {});
    int count() const { return int(m_images.size()); }
    QPixmap image(int index) const;
    QString key(int index) const;
    QPixmap image(const QString& key) const;

private:
    struct Entry {
        Drawing draw;
        QPixmap drawn;
    };
    int m_size;
    // Drawn on demand from const accessors: what an image looks like does not
    // change by drawing it.
    mutable QList<Entry> m_images;
    QStringList m_keys;
};

} // namespace platform
