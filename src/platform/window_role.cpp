#include "window_role.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include <cstring>

namespace platform {

namespace {

// The first of Qt's own classes the object's class is built on.
const char* qtBaseClass(const QMetaObject* meta) {
    while (meta != nullptr && meta->className()[0] != 'Q')
        meta = meta->superClass();
    return meta != nullptr ? meta->className() : "";
}

QAccessibleInterface* windowAccessible(const QString& className, QObject* object) {
    // Asked for the most derived class first, before Qt's factory is asked for
    // QWidget, which would make a pane of it.
    if (object == nullptr || !object->isWidgetType() ||
        className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow() || std::strcmp(qtBaseClass(object->metaObject()), "QWidget") != 0)
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void installWindowRole() {
    static const bool installed = [] {
        QAccessible::installFactory(windowAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace platform
