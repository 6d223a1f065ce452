#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

namespace platform {

// Images of one size for a toolbar, counted from 1, each with an optional key.
class ImageList {
public:
    explicit ImageList(int size) : m_size(size) {}

    int imageSize() const { return m_size; }
    void add(const QPixmap& image, const QString& key = {});
    int count() const { return int(m_images.size()); }
    QPixmap image(int index) const;
    QString key(int index) const;
    QPixmap image(const QString& key) const;

private:
    int m_size;
    QList<QPixmap> m_images;
    QStringList m_keys;
};

} // namespace platform
