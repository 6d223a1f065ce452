#pragma once

class QStyle;

namespace platform {

// The desktop's own style, with one difference: a toolbar's overflow button
// gets its picture only when it first shows. Qt gives every toolbar that button,
// hidden until the toolbar is too narrow, and loading its picture up front reads
// an image file by name, which loads every image format plugin Qt has and keeps
// them for the run. Set once, before the first toolbar is made.
void useProgramStyle();

// The style useProgramStyle() sets, made over `base`, which it takes.
QStyle* makeProgramStyle(QStyle* base);

} // namespace platform
