#pragma once

#include <QFrame>
#include <QPixmap>

#include <cstdint>

namespace platform {

// A framed box that shows a colour as its background (a colour value, system
// colours included, see colors.h) and reports the mouse: a press as it happens,
// a click when the left button is released over it. It takes the focus like any
// control. Its drag icon is the picture a drag started from it shows; drop places
// may change it while the drag goes on.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    std::uint32_t color() const;
    void setColor(std::uint32_t value);

    QPixmap dragIcon() const { return m_dragIcon; }
    void setDragIcon(const QPixmap& picture) { m_dragIcon = picture; }

signals:
    void pressed();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap m_dragIcon;
};

} // namespace platform
