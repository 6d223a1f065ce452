/*
 * Merges two versions of the same fixed-length record file, the file and a copy of it, one record
 * at a time and wholly on byte strings passed in. Each merge starts from the file's bytes and
 * overwrites only the records where the copy has a value and the file still has what nobody set.
 * That choice is made by decide() against an Untouched rule. Settings, category titles and note
 * attributes run their rule tables through mergeRecords(); note titles have a loop of their own,
 * because the note's caption can settle a difference first. Where both sides were set differently
 * the file's record stays, except that two category titles are joined if they fit, and the result
 * tells the caller what clashed.
 */
#include "store_file_merge.h"

#include "category_files.h"
#include "note_salvage.h"
#include "record_file.h"
#include "settings.h"
#include "store_error.h"
#include "text_form.h"

#include <algorithm>

namespace store {

namespace {

// Where a record lies in its file. Records are numbered from 1 and all have the same length, so
// record 3 of length 4 starts at byte 8.
struct RecordAt {
    int record = 0;
    int length = 0;
};

// Gives an empty view when the file ends at or before the record's start, and a shorter one when
// it ends inside the record: of a 10-byte file, record 3 of length 4 is the 2 bytes from byte 8.
// The view points into `bytes` and must not outlive them.
std::string_view slice(std::string_view bytes, RecordAt at) {
    const auto from = std::size_t(at.record - 1) * std::size_t(at.length);
    if (bytes.size() <= from)
        return {};
    return bytes.substr(from, std::size_t(at.length));
}

// `record` may be shorter than at.length but not longer, or it would run into the next record. It
// must not be a view into `file`, because the resize can move the bytes; the callers pass slices
// of the copy or freshly made bytes.
void putRecord(std::string& file, RecordAt at, std::string_view record) {
    const auto from = std::size_t(at.record - 1) * std::size_t(at.length);
    // A file that ends before this record is filled up with zero bytes, which also become the
    // content of any records skipped on the way.
    if (file.size() < from + std::size_t(at.length))
        file.resize(from + std::size_t(at.length), '\0');
    // The slot is cleared first so that a shorter record does not leave the tail of the old one
    // behind it.
    std::fill_n(file.begin() + long(from), at.length, '\0');
    std::copy(record.begin(), record.end(), file.begin() + long(from));
}

// A record's bytes as the store writes the value.
std::string recordBytes(int length, const RecordValue& value) {
    // The value is written as record 1 of an empty image, so the image's bytes are that one record
    // and can be compared with a slice.
    RecordImage image{RecordImage::Empty{}};
    image.write(length, 1, value);
    return image.bytes();
}

// Reads the slice as a file of one record, hence record 1 whatever its number in the real file. A
// record that cannot be read gives nullopt instead of an exception, so one damaged title does not
// stop the merge.
std::optional<std::string> textIn(std::string_view record, int length) {
    std::optional<std::string> text;
    try {
        text = RecordFile(RecordFile::InMemory{}, record, length).readText(1);
    } catch (const StoreError&) {
    }
    return text;
}

// What a record holds when nobody set it: no record, or one of these values. A
// text record that cannot be read is as good as none.
struct Untouched {
    RecordAt at;
    std::vector<RecordValue> values;
    bool isText = false;

    // With no values listed, only a missing record counts as untouched. For text, this also means
    // that a record for which holds() is false can be read by textIn(), which the title merge
    // relies on.
    bool holds(std::string_view record) const {
        if (record.empty() || (isText && !textIn(record, at.length)))
            return true;
        return std::any_of(values.begin(), values.end(), [&](const RecordValue& value) {
            return sameRecordBytes(record, recordBytes(at.length, value));
        });
    }
};

// File keeps the file's record and Copy puts the copy's in its place. Clash means that both sides
// were set, and differently.
enum class Take { File, Copy, Clash };

// The order of the tests matters. With 0 as the untouched value: file 5 and copy 0 keep 5, file 0
// and copy 5 take 5, file 5 and copy 7 clash. If both hold different untouched values, the copy is
// tested first and the file's stays.
Take decide(std::string_view file, std::string_view copy, const Untouched& untouched) {
    if (sameRecordBytes(file, copy))
        return Take::File;
    // A file cut short holds no record at all, which any value the copy has beats.
    if (file.empty())
        return Take::Copy;
    if (untouched.holds(copy))
        return Take::File;
    if (untouched.holds(file))
        return Take::Copy;
    return Take::Clash;
}

Untouched integerRecord(int record, std::vector<RecordValue> values) {
    return {.at = {record, kIntegerRecordLength}, .values = std::move(values), .isText = false};
}

Untouched textRecord(int record, int length, std::vector<RecordValue> values) {
    return {.at = {record, length}, .values = std::move(values), .isText = true};
}

struct SettingRule {
    Untouched untouched;
    // Told when it clashes; the Control Center's place is not.
    std::optional<SettingsGroup> group;
};

// The settings as a first start writes them, but for the Control Center's
// place and size: those are untouched only where there is no record, and keep
// the file's unsaid on a clash.
std::vector<SettingRule> settingRules() {
    using G = SettingsGroup;
    // The untouched values come from the same first-run settings that a new store gets, so a
    // changed default is followed here without a second list to keep in step.
    const FirstRunSettingsSet& first = FirstRunSettings();
    const Options& options = first.options;
    const auto onOff = [](bool yes) { return RecordValue(flagRecord(flagOf(yes))); };
    const auto colour = [](Color c) { return RecordValue(std::uint32_t(c)); };
    return {
        {integerRecord(Setting::CCTop.record, {}), std::nullopt},
        {integerRecord(Setting::CCLeft.record, {}), std::nullopt},
        {integerRecord(Setting::CCWindowState.record, {first.controlCenter.state}), std::nullopt},
        {integerRecord(Setting::CCWidth.record, {}), std::nullopt},
        {integerRecord(Setting::CCHeight.record, {}), std::nullopt},
        {integerRecord(Setting::ListForeColor.record, {colour(first.listColors.fore)}),
         G::ListColors},
        {integerRecord(Setting::ListBackColor.record, {colour(first.listColors.back)}),
         G::ListColors},
        {integerRecord(Setting::DefaultForeColor.record, {colour(first.newNoteColors.fore)}),
         G::NewNoteLook},
        {integerRecord(Setting::DefaultBackColor.record, {colour(first.newNoteColors.back)}),
         G::NewNoteLook},
        {integerRecord(Setting::DefaultFontBold.record, {onOff(options.fontBold)}), G::NewNoteLook},
        {integerRecord(Setting::DefaultFontItalic.record, {onOff(options.fontItalic)}),
         G::NewNoteLook},
        {integerRecord(Setting::DefaultFontSize.record, {options.fontSize}), G::NewNoteLook},
        {textRecord(Setting::DefaultFontName.record, kStringRecordLength, {options.fontName}),
         G::NewNoteLook},
        {integerRecord(Setting::AutoSave.record, {onOff(options.autoSave)}), G::Options},
        {integerRecord(Setting::ShowLogo.record, {onOff(options.showLogo)}), G::Options},
        {integerRecord(Setting::RedisplayNotes.record, {onOff(options.redisplayNotes)}),
         G::Options},
        {integerRecord(Setting::ShowMenus.record, {onOff(options.showMenus)}), G::Options},
        {integerRecord(Setting::TrayOnMinimize.record, {onOff(options.trayOnMinimize)}),
         G::Options},
        // An empty file's 0 reads as large too.
        {integerRecord(Setting::ToolbarSize.record,
                       {std::int16_t(0), std::int16_t(options.toolbarSize)}),
         G::Options},
        {integerRecord(Setting::ToolbarHints.record, {onOff(options.toolbarHints)}), G::Options},
    };
}

// Merges every record of `rules`; returns those that clashed.
template <typename Rule, typename UntouchedOf>
std::vector<const Rule*> mergeRecords(std::string& merged, std::string_view file,
                                      std::string_view copy, const std::vector<Rule>& rules,
                                      UntouchedOf untouchedOf) {
    // The slices are taken from `file`, not from `merged`, so a record already written does not
    // influence a later decision. The pointers returned point into `rules`, which must live as
    // long as they are used.
    std::vector<const Rule*> clashed;
    for (const Rule& rule : rules) {
        const Untouched& untouched = untouchedOf(rule);
        const std::string_view copyRecord = slice(copy, untouched.at);
        switch (decide(slice(file, untouched.at), copyRecord, untouched)) {
        case Take::File:
            break;
        case Take::Copy:
            putRecord(merged, untouched.at, copyRecord);
            break;
        case Take::Clash:
            clashed.push_back(&rule);
            break;
        }
    }
    return clashed;
}

// Whether `title` is `part` or holds it between separators.
bool holdsTitle(std::string_view title, std::string_view part) {
    std::size_t from = 0;
    while (true) {
        const auto end = title.find(kBothTitlesSeparator, from);
        if (title.substr(from, end == std::string_view::npos ? end : end - from) == part)
            return true;
        if (end == std::string_view::npos)
            return false;
        from = end + kBothTitlesSeparator.size();
    }
}

struct NoteRule {
    Untouched untouched;
    bool look = false;
};

} // namespace

SettingsMerge MergeSettingsFile(std::string_view file, std::string_view copy) {
    SettingsMerge result{.merged = std::string(file), .clashed = {}};
    const std::vector<SettingRule> rules = settingRules();
    const auto clashed =
        mergeRecords(result.merged, file, copy, rules,
                     [](const SettingRule& rule) -> const Untouched& { return rule.untouched; });
    for (const SettingsGroup group :
         {SettingsGroup::ListColors, SettingsGroup::NewNoteLook, SettingsGroup::Options}) {
        // A group is reported once however many of its records clashed. A rule without a group
        // equals none of the three, so its clash goes unreported.
        if (std::any_of(clashed.begin(), clashed.end(),
                        [&](const SettingRule* rule) { return rule->group == group; }))
            result.clashed.push_back(group);
    }
    return result;
}

CategoryTitlesMerge MergeCategoryTitles(std::string_view file, std::string_view copy) {
    CategoryTitlesMerge result{.merged = std::string(file), .clashed = {}};
    std::vector<Untouched> rules;
    for (int c = 1; c <= kMaxCategories; ++c)
        rules.push_back(
            textRecord(c, kCategoryTitleRecordLength, {std::string(), DefaultCategoryTitle(c)}));
    const auto clashed =
        mergeRecords(result.merged, file, copy, rules,
                     [](const Untouched& rule) -> const Untouched& { return rule; });
    // The joined title has to fit in two bytes less than the record, measured in its stored form
    // and not as the string in memory.
    constexpr std::size_t kRoom = std::size_t(kCategoryTitleRecordLength) - 2;
    for (const Untouched* rule : clashed) {
        // A clash means neither record was missing or unreadable, as holds() counts both as
        // untouched, so both texts have a value here.
        const std::string ours = *textIn(slice(file, rule->at), rule->at.length);
        const std::string theirs = *textIn(slice(copy, rule->at), rule->at.length);
        // A title that was joined by an earlier merge already contains the copy's, so merging the
        // same copy again neither lengthens it nor reports it a second time.
        if (holdsTitle(ours, theirs))
            continue;
        const std::string both = ours + std::string(kBothTitlesSeparator) + theirs;
        // Starts as the case where there is no room: the file's title stays and the copy's is
        // handed back in notTaken. An empty notTaken tells the caller that both titles are in the
        // merged file.
        CategoryTitleClash clash{.category = rule->at.record, .title = ours, .notTaken = theirs};
        if (storedForm(both).size() <= kRoom) {
            putRecord(result.merged, rule->at, recordBytes(rule->at.length, both));
            clash.title = both;
            clash.notTaken.clear();
        }
        result.clashed.push_back(std::move(clash));
    }
    return result;
}

// `untouched` holds the values the note would have if nobody had changed it; the caller supplies
// them. A clash in place, size, window state, open flag or status text keeps the file's value
// without being reported.
NoteAttributesMerge MergeNoteAttributes(std::string_view file, std::string_view copy,
                                        const NoteRecords& untouched) {
    using namespace NoteRecord;
    const auto number = [](std::int16_t v) { return RecordValue(v); };
    const auto colour = [](Color c) { return RecordValue(std::uint32_t(c)); };
    const auto onOff = [](Flag f) { return RecordValue(flagRecord(f)); };
    const auto stringRecord = [](int record, std::vector<RecordValue> values) {
        return textRecord(record, kStringRecordLength, std::move(values));
    };
    const std::vector<NoteRule> rules = {
        {integerRecord(PadTop.record, {number(untouched.top)}), false},
        {integerRecord(PadLeft.record, {number(untouched.left)}), false},
        {integerRecord(PadWidth.record, {number(untouched.width)}), false},
        {integerRecord(PadHeight.record, {number(untouched.height)}), false},
        {integerRecord(PadOpen.record, {onOff(untouched.openFlag)}), false},
        {integerRecord(PadBackColor.record, {colour(untouched.backColor)}), true},
        {integerRecord(PadWindowState.record, {number(untouched.windowState)}), false},
        {integerRecord(PadFontBold.record, {onOff(untouched.fontBold)}), true},
        {integerRecord(PadFontItalic.record, {onOff(untouched.fontItalic)}), true},
        {integerRecord(PadForeColor.record, {colour(untouched.foreColor)}), true},
        {integerRecord(PadFontSize.record, {untouched.fontSize}), true},
        {stringRecord(PadCaption.record, {untouched.caption, std::string(kUntitledNote)}), false},
        {stringRecord(PadFontName.record, {untouched.fontName}), true},
        {stringRecord(PadStatusText.record, {untouched.statusText}), false},
    };
    NoteAttributesMerge result{
        .merged = std::string(file), .lookClashed = false, .otherCaption = std::nullopt};
    const auto clashed =
        mergeRecords(result.merged, file, copy, rules,
                     [](const NoteRule& rule) -> const Untouched& { return rule.untouched; });
    for (const NoteRule* rule : clashed) {
        // One clashing colour or font record is enough to mark the whole look as clashed.
        result.lookClashed |= rule->look;
        if (rule->untouched.at.record == PadCaption.record)
            result.otherCaption = textIn(slice(copy, rule->untouched.at), kStringRecordLength);
    }
    return result;
}

// captions[n] is the caption of the note whose title is in record n + 1. The list may be shorter
// than kMaxNotesPerCategory; notes past its end are treated as having no caption.
NoteTitlesMerge MergeNoteTitles(std::string_view file, std::string_view copy,
                                const std::vector<std::optional<std::string>>& captions) {
    NoteTitlesMerge result{.merged = std::string(file), .otherTitles = {}};
    std::string& merged = result.merged;
    for (int n = 0; n < kMaxNotesPerCategory; ++n) {
        const Untouched untouched =
            textRecord(n + 1, kStringRecordLength, {std::string(), std::string(kUntitledNote)});
        const std::string_view ours = slice(file, untouched.at);
        const std::string_view theirs = slice(copy, untouched.at);
        const std::optional<std::string>& caption =
            std::size_t(n) < captions.size() ? captions[std::size_t(n)] : std::nullopt;
        bool takeCopy = false;
        // The title that agrees with the note's own caption wins, even over one that was set. With
        // caption "Tax", file "Old" and copy "Tax", the copy's is taken and no clash is reported;
        // with the file at "Tax", neither branch runs and it stays. An unreadable title equals no
        // caption.
        if (caption && !caption->empty() && textIn(theirs, untouched.at.length) == *caption &&
            textIn(ours, untouched.at.length) != *caption)
            takeCopy = true;
        else if (!caption || caption->empty() || textIn(ours, untouched.at.length) != *caption) {
            // The caption settles nothing here, so the usual rule decides. With caption "Tax",
            // file "Old" and copy "Older", the file's stays and "Older" is reported; without a
            // caption the same clash is passed over silently.
            const Take take = decide(ours, theirs, untouched);
            takeCopy = take == Take::Copy;
            const std::optional<std::string> other = textIn(theirs, untouched.at.length);
            if (take == Take::Clash && caption && other)
                result.otherTitles.push_back({.note = n, .title = *other});
        }
        if (takeCopy)
            putRecord(merged, untouched.at, theirs);
    }
    return result;
}

} // namespace store
