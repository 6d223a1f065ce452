#pragma once

#include "platform/help_viewer.h"

#include <QList>
#include <QUrl>

namespace test_support {

// While it lives, files are not opened on the desktop: each one asked for is
// recorded, and the viewer starts or not as the test sets it.
class RecordingHelpViewer {
public:
    RecordingHelpViewer();
    ~RecordingHelpViewer();
    RecordingHelpViewer(const RecordingHelpViewer&) = delete;
    RecordingHelpViewer& operator=(const RecordingHelpViewer&) = delete;

    void setViewerStarts(bool starts) { m_starts = starts; }
    QList<QUrl> opened() const { return m_opened; }

private:
    bool m_starts = true;
    QList<QUrl> m_opened;
    platform::HelpViewerHandler m_previous;
};

} // namespace test_support
