#include "loaded_windows.h"

#include "window_role.h"

#include <QCloseEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {

constexpr const char* kTagProperty = "platformWindowTag";

QList<QWidget*>& windows() {
    static QList<QWidget*> list;
    return list;
}

// Watches a registered window for the close that unloads it and for a later show
// that loads it again.
class LoadWatcher : public QObject {
    Q_OBJECT
public:
    explicit LoadWatcher(QWidget* window) : QObject(window), m_window(window) {
        window->installEventFilter(this);
        // Tied to the window, not to this watcher: the window's children, this one
        // included, are gone before it reports its destruction.
        connect(window, &QObject::destroyed, [window] { windows().removeAll(window); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window)
            return false;
        if (event->type() == QEvent::Close) {
            // The window must leave the list as soon as its close is accepted, not
            // when its deferred deletion runs: code that closes windows one by one
            // walks the list right afterwards. Only delivering the event here tells
            // whether the window accepted it.
            QWidget* window = m_window;
            const QPointer<QObject> alive(this);
            const bool handled = static_cast<QObject*>(window)->event(event);
            if (alive && event->isAccepted())
                windows().removeAll(window);
            return handled;
        }
        if (event->type() == QEvent::Show && !windows().contains(m_window))
            windows().append(m_window);
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

void registerLoadedWindow(QWidget* window) {
    if (window == nullptr || windows().contains(window))
        return;
    installWindowRole();
    if (window->findChild<LoadWatcher*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        new LoadWatcher(window);
    windows().append(window);
}

void unloadOnClose(QWidget* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
}

QList<QWidget*> loadedWindows() {
    return windows();
}

bool isLoaded(const QWidget* window) {
    return windows().contains(const_cast<QWidget*>(window));
}

QWidget* findLoadedWindow(const QString& className, const QString& caption) {
    for (QWidget* w : windows()) {
        if ((className.isEmpty() || className == QLatin1String(w->metaObject()->className())) &&
            w->windowTitle() == caption)
            return w;
    }
    return nullptr;
}

QList<QWidget*> loadedWindowsOfClass(const QString& className) {
    QList<QWidget*> found;
    for (QWidget* w : windows()) {
        if (className == QLatin1String(w->metaObject()->className()))
            found.append(w);
    }
    return found;
}

QList<QWidget*> loadedWindowsWithCaption(const QString& caption) {
    QList<QWidget*> found;
    for (QWidget* w : windows()) {
        if (w->windowTitle() == caption)
            found.append(w);
    }
    return found;
}

QString windowTag(const QWidget* window) {
    return window->property(kTagProperty).toString();
}

void setWindowTag(QWidget* window, const QString& tag) {
    window->setProperty(kTagProperty, tag);
}

} // namespace platform

#include "loaded_windows.moc"
