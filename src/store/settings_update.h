#pragma once

#include "record_file.h"
#include "settings.h"

#include <string>

namespace store {

// Some of the settings, written together in one new version of CC.pos: the
// records given and no other, so that a setting another writer (a sync engine
// bringing another computer's preferences) changed meanwhile stays as it is,
// unless it is one of these.
class SettingsUpdate {
public:
    void set(ColorSetting setting, Color value);
    void set(FlagSetting setting, Flag value);
    void set(ToolbarSizeSetting setting, ToolbarSize value);
    void set(FloatSetting setting, float value);
    void set(TextSetting setting, const std::string& value);

    bool empty() const { return m_integers.empty() && m_texts.empty(); }

    // Writes the records given, flushed to the disk; with none, the file is not
    // touched. A text too long for its record fails before anything is written.
    void write() const;

private:
    RecordGroup m_integers;
    RecordGroup m_texts;
};

} // namespace store
