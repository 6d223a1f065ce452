#include "help_viewer.h"

#include <QDesktopServices>

#include <utility>

namespace platform {

namespace {

HelpViewerHandler& handler() {
    static HelpViewerHandler current;
    return current;
}

} // namespace

bool openInHelpViewer(const QString& filePath) {
    // A file URL, never a command line: the path cannot turn into options or
    // commands of whatever program the desktop picks.
    const QUrl url = QUrl::fromLocalFile(filePath);
    if (handler())
        return handler()(url);
    return QDesktopServices::openUrl(url);
}

HelpViewerHandler setHelpViewerHandler(HelpViewerHandler newHandler) {
    return std::exchange(handler(), std::move(newHandler));
}

} // namespace platform
