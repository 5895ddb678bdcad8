/*
 * Parses one empty element into a map of names and values, which Find and Number then look up.
 * Parse moves a Reader from left to right over the text and gives up at the first thing that does
 * not fit, so a caller gets either all attributes or nothing. Values are kept as written, without
 * decoding character references.
 */
#include "demo/business/ElementAttributes.h"

#include <charconv>
#include <cwctype>
#include <system_error>

namespace demo {

namespace {

bool IsNameCharacter(wchar_t c) {
    return std::iswalnum(c) != 0 || c == L'_' || c == L':' || c == L'-' || c == L'.';
}

// A cursor over text it does not own. Its methods are safe to call at the end of the text, where
// they take nothing.
class Reader {
public:
    explicit Reader(std::wstring_view text) : text_(text) {}

    void SkipSpace() {
        while (position_ < text_.size() && std::iswspace(text_[position_]) != 0) {
            ++position_;
        }
    }
    bool Take(wchar_t c) {
        if (position_ < text_.size() && text_[position_] == c) {
            ++position_;
            return true;
        }
        return false;
    }
    std::wstring_view Name() {
        const std::size_t start = position_;
        while (position_ < text_.size() && IsNameCharacter(text_[position_])) {
            ++position_;
        }
        return text_.substr(start, position_ - start);
    }
    // The value ends at the same kind of quote that opened it, so the other kind may stand inside.
    std::optional<std::wstring_view> Quoted() {
        if (position_ >= text_.size() || (text_[position_] != L'\'' && text_[position_] != L'"')) {
            return std::nullopt;
        }
        const wchar_t quote = text_[position_++];
        const std::size_t end = text_.find(quote, position_);
        if (end == std::wstring_view::npos) {
            return std::nullopt;
        }
        const std::wstring_view value = text_.substr(position_, end - position_);
        position_ = end + 1;
        return value;
    }
    bool AtEnd() const { return position_ == text_.size(); }

private:
    std::wstring_view text_;
    std::size_t position_ = 0;
};

}  // namespace

std::optional<ElementAttributes> ElementAttributes::Parse(std::wstring_view text,
                                                          std::wstring_view elementName) {
    Reader reader(text);
    reader.SkipSpace();
    if (!reader.Take(L'<') || reader.Name() != elementName) {
        return std::nullopt;
    }
    ElementAttributes result;
    // The only way out with a result is a slash, a closing bracket and nothing but space after it.
    // Space around the equals sign is allowed.
    for (;;) {
        reader.SkipSpace();
        if (reader.Take(L'/')) {
            if (!reader.Take(L'>')) {
                return std::nullopt;
            }
            reader.SkipSpace();
            return reader.AtEnd() ? std::optional(std::move(result)) : std::nullopt;
        }
        const std::wstring_view name = reader.Name();
        if (name.empty()) {
            return std::nullopt;
        }
        reader.SkipSpace();
        if (!reader.Take(L'=')) {
            return std::nullopt;
        }
        reader.SkipSpace();
        const auto value = reader.Quoted();
        if (!value) {
            return std::nullopt;
        }
        // emplace keeps the first value when a name is repeated.
        result.values_.emplace(std::wstring(name), std::wstring(*value));
    }
}

std::optional<std::wstring> ElementAttributes::Find(std::wstring_view name) const {
    const auto found = values_.find(name);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<long> ElementAttributes::Number(std::wstring_view name) const {
    const auto text = Find(name);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    std::string narrow;
    for (const wchar_t c : *text) {
        // Refused before narrowing, because the cast drops the high bits: U+0131 would turn into
        // the digit 1.
        if (c > 0x7F) {
            return std::nullopt;
        }
        narrow += static_cast<char>(c);
    }
    long value = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    // The whole text must be used up: -3 is read, while 12a, a leading space, a plus sign or a
    // number too large for long gives nothing.
    if (error != std::errc() || end != narrow.data() + narrow.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace demo
