/*
 * Shows a colour inside a sunken frame and turns left-button events into signals; the colour is
 * kept through backColor and setBackColor, not in a member.
 */
#include "picture_box.h"

#include "colors.h"

#include <QMouseEvent>

namespace platform {

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    setColor(kWindowBackground);
}

std::uint32_t PictureBox::color() const {
    return backColor(this);
}

void PictureBox::setColor(std::uint32_t value) {
    setBackColor(this, value);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    QFrame::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit pressed();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // Letting go outside the box gives no click, though pressed() has already been sent.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace platform
