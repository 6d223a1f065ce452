#include "version.h"

namespace platform {

int versionMajor() {
    return DEDERUV_VERSION_MAJOR;
}

int versionMinor() {
    return DEDERUV_VERSION_MINOR;
}

int versionRevision() {
    return DEDERUV_VERSION_PATCH;
}

QString versionText() {
    return QStringLiteral("%1.%2.%3")
        .arg(versionMajor())
        .arg(versionMinor())
        .arg(versionRevision());
}

} // namespace platform
