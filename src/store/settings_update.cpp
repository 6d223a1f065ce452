/*
 * Collects settings in two lists, one per record length, then applies both to a single image of
 * the settings file, so numbers and texts arrive in one replacement.
 */
#include "settings_update.h"

#include "replace_file.h"

namespace store {

void SettingsUpdate::set(ColorSetting setting, Color value) {
    m_integers.emplace_back(setting.record, value);
}

void SettingsUpdate::set(FlagSetting setting, Flag value) {
    m_integers.emplace_back(setting.record, flagRecord(value));
}

void SettingsUpdate::set(ToolbarSizeSetting setting, ToolbarSize value) {
    m_integers.emplace_back(setting.record, std::int16_t(value));
}

void SettingsUpdate::set(FloatSetting setting, float value) {
    m_integers.emplace_back(setting.record, value);
}

void SettingsUpdate::set(TextSetting setting, const std::string& value) {
    m_texts.emplace_back(setting.record, value);
}

void SettingsUpdate::write() const {
    if (empty())
        return;
    RecordImage image(kSettingsFile);
    image.write(kIntegerRecordLength, m_integers);
    image.write(kStringRecordLength, m_texts);
    // The folder flush puts the rename on the disk, so it is needed only when a file was replaced.
    if (image.replaceFile())
        syncProgramFolder();
}

} // namespace store
