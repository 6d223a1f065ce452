/*
 * Filters Qt's log messages by their opening words and answers message boxes without showing them.
 */
#include "offscreen_program.h"

#include "platform/message_box.h"

#include <QApplication>
#include <QString>

#include <cstdio>

namespace {

QtMessageHandler g_qtMessages = nullptr;

void dropOffscreenLimits(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support")))
        return;
    g_qtMessages(type, context, text);
}

} // namespace

void dropOffscreenNotices() {
    // Call this once: a second call would store the filter as its own successor, and a message
    // passed on would recurse without end.
    g_qtMessages = qInstallMessageHandler(dropOffscreenLimits);
}

void answerMessageBoxesOnStderr() {
    QApplication::setApplicationName(QStringLiteral("Dederuv"));
    platform::setMessageBoxHandler([](const platform::MessageBoxRequest& box) {
        std::fprintf(stderr, "message box: %s\n", qPrintable(box.text));
        return platform::answersOf(box.buttons).front();
    });
}
