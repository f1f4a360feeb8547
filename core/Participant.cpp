#include "core/Participant.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {

constexpr std::string_view kSeparator = " — ";
constexpr std::string_view kCut = "…";

// The next code point of `text` from `at`, and the byte after it; nothing for a byte that does not
// begin a well-formed sequence (which then stands alone).
struct CodePoint {
    char32_t value;
    std::size_t end;
};

std::optional<CodePoint> Decode(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80)
        return CodePoint{lead, at + 1};
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
    } else {
        return std::nullopt;
    }
    if (at + static_cast<std::size_t>(length) > text.size())
        return std::nullopt;
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0u) != 0x80u)
            return std::nullopt;
        value = (value << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    constexpr std::array<char32_t, 5> kLeast{0, 0, 0x80, 0x800, 0x10000};
    if (value < kLeast[static_cast<std::size_t>(length)] || (value >= 0xD800 && value <= 0xDFFF) ||
        value > 0x10FFFF)
        return std::nullopt;
    return CodePoint{value, at + static_cast<std::size_t>(length)};
}

bool Refused(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return true; // control characters
    switch (c) {
    case U'/':
    case U'\\':
    case U':':
    case U'*':
    case U'?':
    case U'"':
    case U'<':
    case U'>':
    case U'|':
        return true;
    default:
        break;
    }
    // Marks that turn the direction of the text, so that a name could show another extension.
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

std::string Hex8(std::uint32_t value) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text(8, '0');
    for (int i = 7; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = kDigits[value & 0xFu];
        value >>= 4;
    }
    return text;
}

// FNV-1a: a short, stable mark of the whole label.
std::uint32_t Fnv1a(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// The longest start of `text` within `bytes` that ends at a character.
std::string_view CutAtCharacter(std::string_view text, std::size_t bytes) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::optional<CodePoint> c = Decode(text, end);
        const std::size_t next = c ? c->end : end + 1;
        if (next > bytes)
            break;
        end = next;
    }
    return text.substr(0, end);
}

} // namespace

std::string FileSafeLabel(std::string_view label) {
    std::string safe;
    safe.reserve(label.size());
    std::size_t at = 0;
    while (at < label.size()) {
        const std::optional<CodePoint> c = Decode(label, at);
        if (!c) {
            safe += '_';
            ++at;
            continue;
        }
        if (Refused(c->value))
            safe += '_';
        else
            safe.append(label.substr(at, c->end - at));
        at = c->end;
    }
    return safe;
}

std::string LabelledFileName(std::string_view name, std::string_view label) {
    if (label.empty())
        return std::string(name);
    const std::size_t dot = name.rfind('.');
    const std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : name.substr(dot);
    const std::string safe = FileSafeLabel(label);
    const std::string mark = "~" + Hex8(Fnv1a(label));

    std::string file;
    file.append(stem).append(kSeparator);
    if (file.size() + safe.size() + extension.size() <= kMaxFileNameBytes) {
        file.append(safe);
        // A label that could not stand as typed is told apart from one typed that way.
        if (safe != label)
            file.append(mark);
    } else {
        const std::size_t fixed = file.size() + kCut.size() + mark.size() + extension.size();
        const std::size_t room = fixed < kMaxFileNameBytes ? kMaxFileNameBytes - fixed : 0;
        std::string_view kept = CutAtCharacter(safe, room);
        while (!kept.empty() && kept.back() == ' ')
            kept.remove_suffix(1);
        file.append(kept).append(kCut).append(mark);
    }
    file.append(extension);
    return file;
}
