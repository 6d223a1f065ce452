/*
 * Brings a caller's edit of a store image to disk as the difference between two images: one as
 * read from the folder, one a copy the caller's function has changed. New and differing files are
 * replaced one at a time, and removals come after all replacements. A failed step is reported as a
 * non-fatal test failure, and the files after it are still handled. The note deletion works on an
 * image alone, so it reaches a folder only inside such an edit.
 */
#include "other_computer.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <system_error>

namespace test_support {

namespace {

void replaceAsEngine(const QDir& folder, const QString& name, const QByteArray& bytes) {
    const std::filesystem::path target = folder.filePath(name).toStdString();
    std::error_code error;
    std::optional<std::filesystem::file_time_type> time;
    if (std::filesystem::exists(target, error))
        time = std::filesystem::last_write_time(target, error);
    // In the same folder as the target, so the rename stays within one file system.
    const QString temporary = folder.filePath(".syncthing." + name + ".tmp");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        ADD_FAILURE() << "cannot write " << temporary.toStdString();
        return;
    }
    file.close();
    // Set after the close, since writing would renew the time; the rename then carries it to the
    // target.
    if (time)
        std::filesystem::last_write_time(temporary.toStdString(), *time, error);
    std::filesystem::rename(temporary.toStdString(), target, error);
    if (error)
        ADD_FAILURE() << "cannot rename over " << target << ": " << error.message();
}

} // namespace

void changeAsOtherComputer(const QString& folder, const std::function<void(StoreImage&)>& change) {
    const StoreImage before = StoreImage::readFrom(folder);
    StoreImage after = before;
    change(after);
    const QDir dir(folder);
    for (const QString& name : after.fileNames()) {
        if (!before.hasFile(name) || before.file(name) != after.file(name))
            replaceAsEngine(dir, name, after.file(name));
    }
    for (const QString& name : before.fileNames()) {
        if (!after.hasFile(name) && !QFile::remove(dir.filePath(name)))
            ADD_FAILURE() << "cannot remove " << name.toStdString();
    }
}

void deleteNoteInImage(StoreImage& image, store::NoteId id) {
    const int category = id.category;
    const int count = image.noteCount(category);
    // Goes upward so that each note is copied before it is overwritten: with 4 notes and note 1
    // deleted, 2 moves to 1, 3 to 2, and number 3 is removed below. For the last note the loop
    // does nothing.
    for (int k = id.note; k + 1 < count; ++k) {
        image.setFile(test_support::noteAttributeFileName({category, k}),
                      image.file(test_support::noteAttributeFileName({category, k + 1})));
        image.setFile(test_support::noteTextFileName({category, k}),
                      image.file(test_support::noteTextFileName({category, k + 1})));
        image.setNoteTitle({category, k}, image.noteTitle({category, k + 1}));
    }
    image.removeFile(test_support::noteAttributeFileName({category, count - 1}));
    image.removeFile(test_support::noteTextFileName({category, count - 1}));
    image.setNoteCount(category, count - 1);
}

} // namespace test_support
