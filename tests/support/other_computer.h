#pragma once

#include "support/store_image.h"

#include <QString>

#include <functional>

namespace test_support {

// Changes the store files of a program folder the way a sync engine brings
// another computer's change: each file the change gives other bytes is written
// anew under a temporary name and renamed over the old one, which keeps its
// modification time (engines keep the sending computer's, so a time tells a
// reader nothing); a file the change removes is deleted. Files the change leaves
// alone are not touched.
void changeAsOtherComputer(const QString& folder, const std::function<void(StoreImage&)>& change);

// What another computer's delete of one note leaves in an image: the later
// notes' files and titles one number down, the note count one less, and the
// title records from the new count up as they were.
void deleteNoteInImage(StoreImage& image, store::NoteId id);

} // namespace test_support
