#pragma once

#include <QString>

// The help page lies beside the executable: in the program folder of a copy that
// keeps its notes there, in its installed folder otherwise.
inline constexpr const char* kHelpFileName = "Dederuv.html";

// Where the help page lies, set at start; until then, the program folder.
void setHelpFolder(const QString& folder);

// Where the help page is, or should be.
QString helpFilePath();

// Opens the help page in the desktop's viewer. When the file is missing or
// nothing can open it, a message box says where it should be.
void ShowHelpContents();
