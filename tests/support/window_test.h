#pragma once

#include "support/note_id_print.h"
#include "support/recording_help_viewer.h"
#include "support/recording_tray.h"
#include "support/scripted_message_boxes.h"
#include "support/store_image.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

// A fresh, empty program folder per test (and a fresh folder of this computer's
// own files beside it), message boxes answered by script, a
// recording tray (there is one on the desktop) and help viewer, and every window
// the test left open closed and destroyed at its end.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString& name) const { return m_folder.filePath(name); }
    // Lets queued events (deferred deletes, show and activation events) run.
    static void settle();

    // The store files: written from an image, read back as one, or changed in
    // place (read, changed, written again) while the windows run on them.
    void writeStore(const test_support::StoreImage& image) const;
    test_support::StoreImage stored() const;
    void changeStore(const std::function<void(test_support::StoreImage&)>& change) const;

    // What the program folder holds now, record by record.
    template <class Setting> auto storedSetting(Setting setting) const {
        return stored().setting(setting);
    }
    template <class Record> auto storedNoteAttribute(store::NoteId id, Record record) const {
        return stored().noteAttribute(id, record);
    }
    int storedCategoryCount() const { return stored().categoryCount(); }
    int storedNoteCount(int category) const { return stored().noteCount(category); }
    QByteArray storedCategoryTitle(int category) const { return stored().categoryTitle(category); }
    QByteArray storedNoteTitle(store::NoteId id) const { return stored().noteTitle(id); }
    QByteArray storedNoteText(store::NoteId id) const { return stored().noteText(id); }

    QTemporaryDir m_folder;
    QTemporaryDir m_localFolder;
    test_support::ScriptedMessageBoxes m_boxes;
    test_support::RecordingTray m_tray;
    test_support::RecordingHelpViewer m_viewer;
};
