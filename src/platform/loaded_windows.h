#pragma once

#include <utility>

#include <QList>
#include <QString>

class QWidget;

namespace platform {

// The application's list of loaded windows, in load order. A window joins it when
// it registers (from its constructor) and leaves it when it is closed (the close
// was accepted) or destroyed, whichever comes first. A window closed but not
// destroyed that is shown again joins the list again, at its end. Hiding is not
// closing: a dialog ended by accept() or reject() stays loaded until destroyed.
void registerLoadedWindow(QWidget* window);

// Makes closing the window destroy it as well (Qt::WA_DeleteOnClose).
void unloadOnClose(QWidget* window);

QList<QWidget*> loadedWindows();
bool isLoaded(const QWidget* window);

// The first loaded window, in load order, whose class (metaObject()->className())
// is className and whose caption (windowTitle()) is caption. An empty className
// matches every class.
QWidget* findLoadedWindow(const QString& className, const QString& caption);
QList<QWidget*> loadedWindowsOfClass(const QString& className);
QList<QWidget*> loadedWindowsWithCaption(const QString& caption);

template <class Window> QList<Window*> loadedWindowsOf() {
    QList<Window*> found;
    for (QWidget* w :
         loadedWindowsOfClass(QString::fromLatin1(Window::staticMetaObject.className())))
        found.append(static_cast<Window*>(w));
    return found;
}

template <class Window> Window* findLoadedWindow(const QString& caption) {
    return static_cast<Window*>(
        findLoadedWindow(QString::fromLatin1(Window::staticMetaObject.className()), caption));
}

// Brings the loaded window of class Window under the caption to the front, or,
// when there is none, makes one and shows it: the dialogs that stay open while
// the user works elsewhere are opened so, never twice. A new one is made from
// `made` (the window's constructor arguments).
template <class Window, typename... Made> void raiseOrShow(const QString& caption, Made&&... made) {
    if (Window* open = findLoadedWindow<Window>(caption)) {
        open->raise();
        open->activateWindow();
        return;
    }
    (new Window(std::forward<Made>(made)...))->show();
}

// A window's tag: free text a window carries for others to recognise it by.
QString windowTag(const QWidget* window);
void setWindowTag(QWidget* window, const QString& tag);

} // namespace platform
