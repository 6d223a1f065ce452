#include "window_test.h"

#include "commands/command_map.h"
#include "platform/clock.h"
#include "platform/loaded_windows.h"
#include "store/program_folder.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

void WindowTest::SetUp() {
    ASSERT_TRUE(m_folder.isValid());
    ASSERT_TRUE(m_localFolder.isValid());
    store::setProgramFolder(m_folder.path().toStdString());
    store::setLocalFolder(m_localFolder.path().toStdString());
    resetKeyScheme();
    // An earlier test's exit asked the application to quit, which would end every
    // event loop at once, a modal dialog's too. Running the application's own
    // loop for a moment clears that.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

void WindowTest::TearDown() {
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : platform::loadedWindows())
        windows.append(window);
    for (auto i = windows.size() - 1; i >= 0; --i) {
        if (windows[i])
            windows[i]->close();
    }
    for (const auto& window : windows)
        delete window.data();
    settle();
    // Closing the Control Center ran the exit, which asks the application's event
    // loop to end; that request outlives the test and would make the modal
    // dialogs of later tests return at once. A loop of the application's own that
    // ends at once takes it back.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    platform::resetClock();
}

void WindowTest::settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void WindowTest::writeStore(const test_support::StoreImage& image) const {
    image.writeTo(m_folder.path());
}

test_support::StoreImage WindowTest::stored() const {
    return test_support::StoreImage::readFrom(m_folder.path());
}

void WindowTest::changeStore(const std::function<void(test_support::StoreImage&)>& change) const {
    test_support::StoreImage image = stored();
    change(image);
    writeStore(image);
}
