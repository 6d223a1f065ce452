#include "ansi_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace store {

namespace {

// Code points of the bytes 0x80 to 0x9F; the five bytes Windows-1252 leaves
// undefined map to the C1 controls of the same value, as Windows itself does.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte of `cp`, or -1 when Windows-1252 cannot hold it.
int ansiByte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp)
            return int(0x80 + i);
    }
    return -1;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Length of the UTF-8 sequence starting at `i` and its code point, or 0 when the
// bytes there are no valid sequence.
std::size_t decodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t lead = byte(i);
    std::size_t length = 0;
    char32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1Fu, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0Fu, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07u, min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > s.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

// How many bytes at the start of `s` are ASCII. Most notes are plain ASCII, and a
// note's text runs to 30000 bytes, so this looks at 64 bytes at a time.
std::size_t asciiPrefix(std::string_view s) {
    const char* data = s.data();
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 64 <= s.size(); i += 64) {
        const auto load = [&](std::size_t k) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + k));
        };
        const __m128i any =
            _mm_or_si128(_mm_or_si128(load(0), load(16)), _mm_or_si128(load(32), load(48)));
        if (_mm_movemask_epi8(any) != 0)
            break;
    }
#else
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    for (; i + 32 <= s.size(); i += 32) {
        std::uint64_t words[4];
        std::memcpy(words, data + i, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) & kHighBits)
            break;
    }
#endif
    while (i < s.size() && static_cast<std::uint8_t>(data[i]) < 0x80)
        ++i;
    return i;
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

#if defined(__SSE2__)
// How many of the 16 units at `in` are ASCII before the first one that is not (16
// when all are); their bytes are stored at `out`, 16 bytes in any case.
std::size_t storeAsciiUnits(const char16_t* in, char* out) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, high));
    const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    const auto asciiBits = [&](__m128i units) {
        return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, nonAscii), zero)));
    };
    // Two mask bits for each unit, set when it is ASCII.
    const unsigned bits = asciiBits(low) | (asciiBits(high) << 16);
    return std::size_t(std::countr_one(bits)) / 2;
}

bool allAscii32(const char16_t* in) {
    const auto load = [in](int k) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k));
    };
    const __m128i any =
        _mm_or_si128(_mm_or_si128(load(0), load(8)), _mm_or_si128(load(16), load(24)));
    const __m128i nonAscii = _mm_and_si128(any, _mm_set1_epi16(static_cast<short>(0xFF80)));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(nonAscii, _mm_setzero_si128())) == 0xFFFF;
}
#endif

} // namespace

std::string toAnsi(std::string_view utf8) {
    std::string out;
    appendAnsi(out, utf8);
    return out;
}

bool appendAnsi(std::string& out, std::string_view utf8) {
    const std::size_t ascii = asciiPrefix(utf8);
    out.append(utf8.substr(0, ascii));
    if (ascii == utf8.size())
        return true;
    bool held = true;
    out.reserve(out.size() + (utf8.size() - ascii));
    for (std::size_t i = ascii; i < utf8.size();) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = decodeUtf8(utf8, i, cp);
        if (length == 0) {
            out += '?';
            ++i;
            continue;
        }
        const int byte = ansiByte(cp);
        held = held && byte >= 0;
        out += byte >= 0 ? static_cast<char>(byte) : '?';
        i += length;
    }
    return held;
}

std::size_t utf8SequenceLength(std::string_view s, std::size_t at) {
    if (static_cast<std::uint8_t>(s[at]) < 0x80)
        return 1;
    char32_t cp = 0;
    return decodeUtf8(s, at, cp);
}

char32_t utf8CodePoint(std::string_view s, std::size_t at) {
    if (static_cast<std::uint8_t>(s[at]) < 0x80)
        return static_cast<std::uint8_t>(s[at]);
    char32_t cp = 0;
    return decodeUtf8(s, at, cp) == 0 ? U'?' : cp;
}

bool isValidUtf8(std::string_view s) {
    for (std::size_t i = asciiPrefix(s); i < s.size();) {
        if (static_cast<std::uint8_t>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = decodeUtf8(s, i, cp);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::size_t toAnsi(std::u16string_view utf16, char* out, bool* allHeld) {
    bool held = true;
    const char16_t* const in = utf16.data();
    const std::size_t size = utf16.size();
    std::size_t at = 0;
    std::size_t i = 0;
    while (i < size) {
#if defined(__SSE2__)
        // Long runs of ASCII, most of a note, go 32 units at a time.
        while (i + 32 <= size && allAscii32(in + i)) {
            storeAsciiUnits(in + i, out + at);
            storeAsciiUnits(in + i + 16, out + at + 16);
            at += 32;
            i += 32;
        }
        if (i + 16 <= size) {
            const std::size_t ascii = storeAsciiUnits(in + i, out + at);
            at += ascii;
            i += ascii;
            if (ascii == 16)
                continue;
        }
        if (i == size)
            break;
#endif
        const char16_t unit = in[i++];
        if (unit < 0x80) {
            out[at++] = static_cast<char>(unit);
        } else if (unit == 0x2028 || unit == 0x2029) {
            out[at++] = '\r';
            out[at++] = '\n';
        } else if (isHighSurrogate(unit) && i < size && isLowSurrogate(in[i])) {
            out[at++] = '?';
            held = false;
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            // Half a pair is no character at all: '?' in either form.
            out[at++] = '?';
        } else {
            const int byte = ansiByte(unit);
            held = held && byte >= 0;
            out[at++] = byte >= 0 ? static_cast<char>(byte) : '?';
        }
    }
    if (allHeld)
        *allHeld = held;
    return at;
}

std::string fromAnsiBuffer(std::string&& ansi) {
    if (asciiPrefix(ansi) == ansi.size())
        return std::move(ansi);
    return fromAnsi(std::string_view(ansi));
}

std::string fromAnsi(std::string_view ansi) {
    // Most notes are plain ASCII, which is the same in both encodings.
    const std::size_t ascii = asciiPrefix(ansi);
    std::string out(ansi.substr(0, ascii));
    if (ascii == ansi.size())
        return out;
    out.reserve(ansi.size() + (ansi.size() - ascii));
    for (const char c : ansi.substr(ascii)) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b < 0x80)
            out += c;
        else if (b < 0xA0)
            appendUtf8(out, kHighControls[b - 0x80]);
        else
            appendUtf8(out, b);
    }
    return out;
}

} // namespace store
