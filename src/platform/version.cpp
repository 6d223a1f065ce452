/*
 * Gives the build's version macros as numbers and as text, where the version without arguments
 * passes them to the one that formats.
 */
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
    return versionText(versionMajor(), versionMinor(), versionRevision());
}

QString versionText(int major, int minor, int revision) {
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

} // namespace platform
