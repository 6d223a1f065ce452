#include "text_form.h"

#include "ansi_text.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace store {

namespace {

// Whether bytes read as the UTF-8 after the mark: they start with the mark, go on
// as valid UTF-8, and that text is stored this way, because Windows-1252 cannot
// hold it or because its Windows-1252 bytes would themselves read as UTF-8. Each
// step looks at bytes shorter by the mark at least, and a text of nested marks
// doubles its mark's length with each step, so there are few steps.
bool readsAsUtf8(std::string_view bytes) {
    if (!bytes.starts_with(kUtf8Mark))
        return false;
    const std::string_view rest = bytes.substr(kUtf8Mark.size());
    if (!isValidUtf8(rest))
        return false;
    std::string ansi;
    if (!appendAnsi(ansi, rest))
        return true;
    return readsAsUtf8(ansi);
}

// The UTF-8 of a text, a byte that is no part of a valid sequence made '?'.
void appendValidUtf8(std::string& out, std::string_view utf8) {
    if (isValidUtf8(utf8)) {
        out.append(utf8);
        return;
    }
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = utf8SequenceLength(utf8, i);
        if (length == 0) {
            out += '?';
            ++i;
        } else {
            out.append(utf8.substr(i, length));
            i += length;
        }
    }
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The UTF-8 of a document's text, its separators CR LF and half a surrogate pair
// '?', as the Windows-1252 form has them.
void appendUtf8OfDocument(std::string& out, std::u16string_view utf16) {
    out.reserve(out.size() + 3 * utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (unit < 0x80) {
            out += static_cast<char>(unit);
        } else if (unit == 0x2028 || unit == 0x2029) {
            out += "\r\n";
        } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() &&
                   utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) +
                                (char32_t(utf16[i + 1]) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            out += '?';
        } else {
            appendUtf8(out, unit);
        }
    }
}

// Appends the stored form; returns whether it is the marked UTF-8 one.
bool appendForm(std::string& out, std::string_view utf8) {
    const std::size_t start = out.size();
    if (appendAnsi(out, utf8) && !readsAsUtf8(std::string_view(out).substr(start)))
        return false;
    out.resize(start);
    out.append(kUtf8Mark);
    appendValidUtf8(out, utf8);
    return true;
}

// A character that belongs to the one before it: a combining mark, a joiner, a
// variation selector, a skin tone, a tag.
bool joinsPrevious(char32_t cp) {
    const auto in = [cp](char32_t from, char32_t to) { return cp >= from && cp <= to; };
    return in(0x0300, 0x036F) || in(0x0483, 0x0489) || in(0x0591, 0x05C7) || in(0x0610, 0x061A) ||
           in(0x064B, 0x065F) || cp == 0x0670 || in(0x06D6, 0x06ED) || in(0x1AB0, 0x1AFF) ||
           in(0x1DC0, 0x1DFF) || cp == 0x200D || in(0x20D0, 0x20FF) || in(0x3099, 0x309A) ||
           in(0xFE00, 0xFE0F) || in(0xFE20, 0xFE2F) || in(0x1F3FB, 0x1F3FF) ||
           in(0xE0020, 0xE007F) || in(0xE0100, 0xE01EF);
}

bool isRegionalIndicator(char32_t cp) {
    return cp >= 0x1F1E6 && cp <= 0x1F1FF;
}

} // namespace

std::string storedForm(std::string_view utf8) {
    std::string out;
    appendForm(out, utf8);
    return out;
}

void appendStoredForm(std::string& out, std::string_view utf8) {
    appendForm(out, utf8);
}

std::string storedForm(std::u16string_view utf16, std::string_view ending) {
    // Straight into a buffer of the most the text can take: a string would first
    // fill all of it with zeros.
    const auto bytes =
        std::make_unique_for_overwrite<char[]>(ansiCapacity(utf16.size()) + ending.size());
    bool held = false;
    std::size_t size = toAnsi(utf16, bytes.get(), &held);
    if (held && !readsAsUtf8(std::string_view(bytes.get(), size))) {
        std::copy(ending.begin(), ending.end(), bytes.get() + size);
        size += ending.size();
        return std::string(bytes.get(), size);
    }
    std::string out(kUtf8Mark);
    appendUtf8OfDocument(out, utf16);
    out.append(ending);
    return out;
}

std::string textOfStoredForm(std::string_view bytes) {
    if (readsAsUtf8(bytes))
        return std::string(bytes.substr(kUtf8Mark.size()));
    return fromAnsi(bytes);
}

std::string textOfStoredForm(std::string&& bytes) {
    if (readsAsUtf8(bytes))
        return bytes.substr(kUtf8Mark.size());
    return fromAnsiBuffer(std::move(bytes));
}

std::size_t storedLength(std::string_view utf8) {
    std::string out;
    const bool marked = appendForm(out, utf8);
    return out.size() - (marked ? kUtf8Mark.size() : 0);
}

std::string_view fittingStart(std::string_view utf8, std::size_t room) {
    const auto formSize = [](std::string_view text) {
        std::string out;
        appendForm(out, text);
        return out.size();
    };
    if (formSize(utf8) <= room)
        return utf8;
    // Each character takes one byte at least, so no start of more than `room`
    // characters fits.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < utf8.size() && starts.size() <= room;
         i += std::max<std::size_t>(1, utf8SequenceLength(utf8, i)))
        starts.push_back(i);
    const auto at = [&](std::size_t k) { return utf8CodePoint(utf8, starts[k]); };
    // Whether a cut before character k parts it from the character before.
    const auto partsCharacter = [&](std::size_t k) {
        const char32_t before = at(k - 1);
        const char32_t next = at(k);
        if (joinsPrevious(next) || before == 0x200D)
            return true;
        if (!isRegionalIndicator(before) || !isRegionalIndicator(next))
            return false;
        // Flags are pairs of regional indicators: an odd run before the cut
        // would leave half a flag.
        std::size_t run = 0;
        while (run < k && isRegionalIndicator(at(k - 1 - run)))
            ++run;
        return run % 2 == 1;
    };
    for (std::size_t k = std::min(starts.size() - 1, room); k > 0; --k) {
        if (partsCharacter(k))
            continue;
        const std::string_view start = utf8.substr(0, starts[k]);
        if (formSize(start) <= room)
            return start;
    }
    return utf8.substr(0, 0);
}

} // namespace store
