#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace platform {

// Opens a local file in the desktop's viewer for its kind (the default web
// browser for an HTML page) through the desktop's URL handler, without waiting
// for it. Returns false when nothing could be started for it; a viewer that
// starts and then fails on its own is not seen.
bool openInHelpViewer(const QString& filePath);

// One handler opens every file of the process; an empty one means the desktop's
// URL handler. Returns the handler it replaces.
using HelpViewerHandler = std::function<bool(const QUrl&)>;
HelpViewerHandler setHelpViewerHandler(HelpViewerHandler handler);

} // namespace platform
