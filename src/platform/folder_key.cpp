/*
 * Hashes the canonical path with SHA-256 and keeps 128 bits as hex; a folder that does not exist
 * has no canonical path, so its cleaned path is used.
 */
#include "folder_key.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace platform {

QString programFolderKey(const QString& programFolder) {
    const QString canonical = QFileInfo(programFolder).canonicalFilePath();
    const QString folder = canonical.isEmpty() ? QDir::cleanPath(programFolder) : canonical;
    const QByteArray hash =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QString::fromLatin1(hash);
}

} // namespace platform
