/*
 * Keeps images and keys in two lists that grow together, so one index serves both; a bad index or
 * an unknown key gives a null pixmap.
 */
#include "image_list.h"

namespace platform {

void ImageList::add(const QPixmap& image, const QString& key) {
    m_images.append({{}, image});
    m_keys.append(key);
}

void ImageList::add(Drawing draw, const QString& key) {
    m_images.append({std::move(draw), {}});
    m_keys.append(key);
}

QPixmap ImageList::image(int index) const {
    if (index < 1 || index > count())
        return {};
    Entry& entry = m_images[index - 1];
    if (entry.draw) {
        entry.drawn = entry.draw();
        // An empty function marks the entry as drawn, even when the result was null.
        entry.draw = nullptr;
    }
    return entry.drawn;
}

QString ImageList::key(int index) const {
    return index >= 1 && index <= count() ? m_keys[index - 1] : QString();
}

QPixmap ImageList::image(const QString& key) const {
    const auto at = m_keys.indexOf(key);
    return !key.isEmpty() && at >= 0 ? image(int(at) + 1) : QPixmap();
}

} // namespace platform
