/*
 * Installs a handler that records each URL and answers with m_starts; the destructor puts the
 * previous handler back.
 */
#include "recording_help_viewer.h"

namespace test_support {

RecordingHelpViewer::RecordingHelpViewer() {
    m_previous = platform::setHelpViewerHandler([this](const QUrl& url) {
        m_opened.append(url);
        return m_starts;
    });
}

RecordingHelpViewer::~RecordingHelpViewer() {
    platform::setHelpViewerHandler(std::move(m_previous));
}

} // namespace test_support
