/*
 * Turns a kept note into the text of its record and back. Writing puts the heading first and then
 * a line for each value; reading skips the heading, gathers the lines in a map and builds the note
 * only when the keys it needs are there and the numbers and time read. The stem is not in the
 * text, so the caller hands it in. Escaping and time format come in pairs, so a change to one side
 * needs its match on the other.
 */
#include "kept_delete_record.h"

#include "whole_number.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>

namespace store {

namespace {

constexpr std::string_view kRecordHeading = "Dederuv keeps this deleted Jotlet here until Undo "
                                            "Delete (Edit menu) brings it back.";

// "\" and line breaks are written escaped, so that a title is one line.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has nothing after it to escape and stays. Pairs are taken
        // from left to right, so the title "C:\new", stored as "C:\\new", comes back with its
        // backslash and its n, not with a line break.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

std::string utcText(std::int64_t seconds) {
    const std::time_t time = std::time_t(seconds);
    std::tm parts{};
    ::gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return text;
}

std::optional<std::int64_t> parseUtc(const std::string& text) {
    std::tm parts{};
    char zone[4] = {};
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d %3s", &parts.tm_year, &parts.tm_mon,
                    &parts.tm_mday, &parts.tm_hour, &parts.tm_min, &parts.tm_sec, zone) != 7 ||
        std::string_view(zone) != "UTC")
        return std::nullopt;
    // tm counts years from 1900 and months from 0: 2027-01 becomes 127 and 0. timegm then reads
    // the parts as UTC, as gmtime_r wrote them, so the computer's time zone shifts nothing.
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    return std::int64_t(::timegm(&parts));
}

} // namespace

std::string keptRecordText(const KeptNote& kept) {
    std::string files;
    if (kept.attributes)
        files += "look";
    if (kept.text)
        files += files.empty() ? "text" : " text";
    std::string text = std::string(kRecordHeading) + "\n";
    text += "title=" + escaped(kept.title) + "\n";
    text += "category=" + std::to_string(kept.category) + "\n";
    text += "category title=" + escaped(kept.categoryTitle) + "\n";
    text += "number=" + std::to_string(kept.note) + "\n";
    text += "deleted=" + utcText(kept.deletedAt) + "\n";
    text += "computer=" + escaped(kept.computer) + "\n";
    text += "files=" + files + "\n";
    return text;
}

std::optional<KeptNote> parseKeptRecord(const std::string& stem, std::string_view text) {
    std::map<std::string, std::string, std::less<>> values;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        // Lets a record saved with CR LF line ends read the same. No title loses anything, since a
        // carriage return of its own is stored as "\r" in two characters.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // The heading is skipped unread, so a record with another wording there still reads.
        if (first) {
            first = false;
            continue;
        }
        const std::size_t equals = line.find('=');
        // Cut at the first "=", so the title "a=b" comes back whole. Of a key given twice the last
        // counts.
        if (equals != std::string_view::npos)
            values[std::string(line.substr(0, equals))] = unescaped(line.substr(equals + 1));
    }
    const auto value = [&values](std::string_view key) -> const std::string* {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : &found->second;
    };
    const std::string* title = value("title");
    const std::string* category = value("category");
    const std::string* note = value("number");
    const std::string* deleted = value("deleted");
    const std::string* files = value("files");
    // "files" must be there but may be empty, for a note that had neither file. The category title
    // and computer may be missing and then stay empty.
    if (!title || !category || !note || !deleted || !files)
        return std::nullopt;
    KeptNote kept{.stem = stem, .title = *title};
    const std::optional<int> c = parseWholeNumber(*category);
    const std::optional<int> n = parseWholeNumber(*note);
    const std::optional<std::int64_t> at = parseUtc(*deleted);
    if (!c || !n || !at)
        return std::nullopt;
    kept.category = *c;
    kept.note = *n;
    kept.deletedAt = *at;
    if (const std::string* categoryTitle = value("category title"))
        kept.categoryTitle = *categoryTitle;
    if (const std::string* computer = value("computer"))
        kept.computer = *computer;
    kept.attributes = files->find("look") != std::string::npos;
    kept.text = files->find("text") != std::string::npos;
    return kept;
}

} // namespace store
