#pragma once

namespace store {

// Computers that bring in the same version of a note at once (three computers
// that each kept it beside a clash, under conflict copies of other names) may
// each make it a note of its own at another number. A kept version listed
// twice in one category, the same title and the same text, is one note too
// many: the later one goes, as a delete takes it (RemoveNotesAndRenumber), and
// nothing is lost. Only kept versions (titled "<title> (conflict copy)" or
// "<title> (other version)") are looked at: two notes the user wrote alike are
// the user's. Returns whether a note went.
bool RemoveDuplicateKeptVersions();

} // namespace store
