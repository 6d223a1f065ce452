#pragma once

#include <QString>

namespace test_support {

// Takes the right to create, replace or remove files in a folder away for as long
// as it lives, as making the folder read-only does, also from a test run as root:
// meanwhile the process acts as the user "nobody". The files already there stay
// readable and writable in place, as a folder's files are to their owner.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    QString m_folder;
    bool m_asNobody = false;
};

} // namespace test_support
