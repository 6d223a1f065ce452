#include "read_only_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <unistd.h>

namespace test_support {

namespace {
constexpr uid_t kNobody = 65534;
}

ReadOnlyFolder::ReadOnlyFolder(const QString& folder) : m_folder(folder) {
    const QDir dir(folder);
    // The group's bits as well: the test keeps root's group.
    for (const QString& name : dir.entryList(QDir::Files))
        QFile::setPermissions(dir.filePath(name), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ReadGroup | QFile::WriteGroup |
                                                      QFile::ReadOther | QFile::WriteOther);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // Root may write anywhere: the test acts as an ordinary user meanwhile.
    if (::geteuid() == 0) {
        m_asNobody = ::seteuid(kNobody) == 0;
        EXPECT_TRUE(m_asNobody) << "cannot act as the user nobody";
    }
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (m_asNobody && ::seteuid(0) != 0)
        ADD_FAILURE() << "cannot act as root again";
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace test_support
