#pragma once

#include <QString>

namespace platform {

// The program's version, from the build's project version.
int versionMajor();
int versionMinor();
int versionRevision();
// "major.minor.revision", each in decimal without leading zeros.
QString versionText();
QString versionText(int major, int minor, int revision);

} // namespace platform
