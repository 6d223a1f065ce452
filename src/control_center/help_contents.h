#pragma once

#include <QString>

// The help page lies beside the executable (a build, or a copy of its own that
// keeps its notes there). An installed copy, its executable in <prefix>/lib/dederuv,
// keeps the page with what is alike on every architecture, in <prefix>/share/dederuv.
inline constexpr const char* kHelpFileName = "Dederuv.html";

// The executable's folder, which the help page is found from, set at start; until
// then, the program folder.
void setHelpFolder(const QString& folder);

// Where the help page is, or should be.
QString helpFilePath();

// Opens the help page in the desktop's viewer. When the file is missing or
// nothing can open it, a message box says where it should be.
void ShowHelpContents();
