#include "platform/com/RegistrationScript.h"

#include <array>
#include <cstdint>
#include <utility>

#include "platform/com/ComError.h"

namespace com {

namespace {

constexpr wchar_t kQuote = L'\'';
constexpr wchar_t kPercent = L'%';
constexpr wchar_t kOpen = L'{';
constexpr wchar_t kClose = L'}';
constexpr wchar_t kEquals = L'=';
constexpr std::size_t kDeepestKey = 512;  // the registry nests no deeper
constexpr DWORD kHexBase = 16;
constexpr DWORD kDecimalBase = 10;
constexpr DWORD kLetterDigitOffset = 10;
constexpr std::uint64_t kLargestNumber = 0xFFFFFFFFu;

[[noreturn]] void SyntaxError() {
    Throw(kScriptSyntaxError);
}

bool IsSpace(wchar_t c) noexcept {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f' || c == L'\v';
}

// Characters that end a bare word wherever they stand.
bool EndsWord(wchar_t c) noexcept {
    return IsSpace(c) || c == kQuote || c == kEquals;
}

wchar_t AsciiLower(wchar_t c) noexcept {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

// Keywords compare without regard to case, independent of any locale.
bool IsKeyword(std::wstring_view word, std::wstring_view keyword) noexcept {
    if (word.size() != keyword.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (AsciiLower(word[i]) != AsciiLower(keyword[i])) {
            return false;
        }
    }
    return true;
}

// The value of one digit in the given base, or the base itself when c is no such digit.
DWORD DigitValue(wchar_t c, DWORD base) noexcept {
    DWORD value = base;
    if (c >= L'0' && c <= L'9') {
        value = static_cast<DWORD>(c - L'0');
    } else if (AsciiLower(c) >= L'a' && AsciiLower(c) <= L'f') {
        value = static_cast<DWORD>(AsciiLower(c) - L'a') + kLetterDigitOffset;
    }
    return value < base ? value : base;
}

struct RootName {
    std::wstring_view shortName;
    std::wstring_view longName;
    RegistryRoot root;
};

constexpr std::array kRootNames{
    RootName{L"HKCR", L"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},
    RootName{L"HKCU", L"HKEY_CURRENT_USER", RegistryRoot::CurrentUser},
    RootName{L"HKLM", L"HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine},
    RootName{L"HKU", L"HKEY_USERS", RegistryRoot::Users},
};

struct RuleName {
    std::wstring_view name;
    KeyRule rule;
};

constexpr std::array kRuleNames{
    RuleName{L"NoRemove", KeyRule::NoRemove},
    RuleName{L"ForceRemove", KeyRule::ForceRemove},
    RuleName{L"Delete", KeyRule::Delete},
};

struct TypeName {
    std::wstring_view name;
    ScriptValueType type;
};

constexpr std::array kTypeNames{
    TypeName{L"s", ScriptValueType::String},
    TypeName{L"d", ScriptValueType::Number},
    TypeName{L"b", ScriptValueType::Binary},
};

constexpr std::wstring_view kValueKeyword = L"val";

template <class Table>
auto FindKeyword(const Table& table, std::wstring_view word) -> const typename Table::value_type* {
    for (const auto& entry : table) {
        if (IsKeyword(word, entry.name)) {
            return &entry;
        }
    }
    return nullptr;
}

// Hands the parts of a text to literal and replacement in order; throws for a lone percent sign.
template <class Literal, class Replacement>
void SplitReplacements(std::wstring_view text, Literal&& literal, Replacement&& replacement) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find(kPercent, at);
        if (open == std::wstring_view::npos) {
            literal(text.substr(at));
            return;
        }
        literal(text.substr(at, open - at));
        const std::size_t close = text.find(kPercent, open + 1);
        if (close == std::wstring_view::npos) {
            SyntaxError();
        }
        const std::wstring_view name = text.substr(open + 1, close - open - 1);
        if (name.empty()) {
            literal(std::wstring_view(&kPercent, 1));
        } else {
            replacement(name);
        }
        at = close + 1;
    }
}

void CheckReplacements(std::wstring_view text) {
    SplitReplacements(
        text, [](std::wstring_view) {}, [](std::wstring_view) {});
}

enum class TokenKind { Word, Quoted, Open, Close, Equals, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::wstring text;

    bool IsWord(std::wstring_view keyword) const noexcept {
        return kind == TokenKind::Word && IsKeyword(text, keyword);
    }
};

// Splits a script into words, quoted strings, braces and equals signs. An opening brace followed by a
// character of a word starts that word and ends it at its closing brace, so that {class id} is one bare
// name; any other word ends before a brace.
class Tokenizer {
public:
    explicit Tokenizer(std::wstring_view text) noexcept : text_(text) {}

    Token Next() {
        if (peeked_) {
            return std::exchange(peeked_, std::nullopt).value();
        }
        return Scan();
    }

    const Token& Peek() {
        if (!peeked_) {
            peeked_ = Scan();
        }
        return *peeked_;
    }

private:
    Token Scan() {
        while (at_ < text_.size() && IsSpace(text_[at_])) {
            ++at_;
        }
        if (at_ == text_.size()) {
            return {};
        }
        const wchar_t first = text_[at_];
        if (first == kEquals) {
            ++at_;
            return {TokenKind::Equals, {}};
        }
        if (first == kClose) {
            ++at_;
            return {TokenKind::Close, {}};
        }
        if (first == kOpen && (at_ + 1 == text_.size() || StandsAlone(text_[at_ + 1]))) {
            ++at_;
            return {TokenKind::Open, {}};
        }
        if (first == kQuote) {
            return Quoted();
        }
        return Word();
    }

    static bool StandsAlone(wchar_t next) noexcept {
        return EndsWord(next) || next == kOpen || next == kClose;
    }

    // '' inside the quotes stands for one quote.
    Token Quoted() {
        Token token{TokenKind::Quoted, {}};
        ++at_;
        for (;;) {
            if (at_ == text_.size()) {
                SyntaxError();
            }
            const wchar_t c = text_[at_++];
            if (c == kQuote) {
                if (at_ == text_.size() || text_[at_] != kQuote) {
                    return token;
                }
                ++at_;
            }
            token.text.push_back(c);
        }
    }

    Token Word() {
        const std::size_t start = at_;
        if (text_[at_] == kOpen) {
            while (at_ < text_.size() && !EndsWord(text_[at_]) && text_[at_] != kClose) {
                ++at_;
            }
            if (at_ < text_.size() && text_[at_] == kClose) {
                ++at_;
            }
        } else {
            while (at_ < text_.size() && !EndsWord(text_[at_]) && text_[at_] != kOpen &&
                   text_[at_] != kClose) {
                ++at_;
            }
        }
        return {TokenKind::Word, std::wstring(text_.substr(start, at_ - start))};
    }

    std::wstring_view text_;
    std::size_t at_ = 0;
    std::optional<Token> peeked_;
};

class Parser {
public:
    explicit Parser(std::wstring_view text) noexcept : tokens_(text) {}

    std::vector<ScriptRootKey> Script() {
        std::vector<ScriptRootKey> roots;
        for (Token token = tokens_.Next(); token.kind != TokenKind::End; token = tokens_.Next()) {
            roots.push_back(Root(token));
        }
        return roots;
    }

private:
    ScriptRootKey Root(const Token& token) {
        if (token.kind != TokenKind::Word) {
            SyntaxError();
        }
        ScriptRootKey root;
        bool known = false;
        for (const RootName& name : kRootNames) {
            if (IsKeyword(token.text, name.shortName) || IsKeyword(token.text, name.longName)) {
                root.root = name.root;
                known = true;
            }
        }
        if (!known) {
            SyntaxError();
        }
        Expect(TokenKind::Open);
        for (Token next = tokens_.Next(); next.kind != TokenKind::Close; next = tokens_.Next()) {
            // A root holds keys only.
            if (next.kind == TokenKind::End || next.IsWord(kValueKeyword)) {
                SyntaxError();
            }
            root.keys.push_back(Key(next, 1));
        }
        return root;
    }

    ScriptKey Key(const Token& first, std::size_t depth) {
        if (depth > kDeepestKey) {
            SyntaxError();
        }
        ScriptKey key;
        Token nameToken = first;
        if (first.kind == TokenKind::Word) {
            if (const RuleName* rule = FindKeyword(kRuleNames, first.text)) {
                key.rule = rule->rule;
                nameToken = tokens_.Next();
            }
        }
        // An empty key name would stand for the parent itself, which ForceRemove would then wipe.
        key.name = Name(nameToken);
        if (key.name.empty()) {
            SyntaxError();
        }
        bool hasBody = false;
        if (tokens_.Peek().kind == TokenKind::Equals) {
            tokens_.Next();
            key.defaultValue = Value();
        }
        if (tokens_.Peek().kind == TokenKind::Open) {
            tokens_.Next();
            hasBody = true;
            Body(key, depth);
        }
        // A key that registration removes cannot also be given content.
        if (key.rule == KeyRule::Delete && (key.defaultValue || hasBody)) {
            SyntaxError();
        }
        return key;
    }

    void Body(ScriptKey& key, std::size_t depth) {
        for (Token token = tokens_.Next(); token.kind != TokenKind::Close; token = tokens_.Next()) {
            if (token.kind == TokenKind::End) {
                SyntaxError();
            }
            if (token.IsWord(kValueKeyword)) {
                NamedScriptValue value;
                value.name = Name(tokens_.Next());
                Expect(TokenKind::Equals);
                value.value = Value();
                key.values.push_back(std::move(value));
            } else {
                key.subkeys.push_back(Key(token, depth + 1));
            }
        }
    }

    ScriptValue Value() {
        const Token typeToken = tokens_.Next();
        const TypeName* type =
            typeToken.kind == TokenKind::Word ? FindKeyword(kTypeNames, typeToken.text) : nullptr;
        if (type == nullptr) {
            SyntaxError();
        }
        Token text = tokens_.Next();
        if (text.kind != TokenKind::Quoted && text.kind != TokenKind::Word) {
            SyntaxError();
        }
        CheckReplacements(text.text);
        // A text without replacements is checked now; one with them once they are made.
        if (text.text.find(kPercent) == std::wstring::npos) {
            if (type->type == ScriptValueType::Number) {
                ParseScriptNumber(text.text);
            } else if (type->type == ScriptValueType::Binary) {
                ParseScriptBytes(text.text);
            }
        }
        return {type->type, std::move(text.text)};
    }

    // A bare name may not be a keyword; quoted, any text is a name.
    std::wstring Name(Token token) {
        if (token.kind == TokenKind::Word) {
            if (token.IsWord(kValueKeyword) || FindKeyword(kRuleNames, token.text) != nullptr) {
                SyntaxError();
            }
        } else if (token.kind != TokenKind::Quoted) {
            SyntaxError();
        }
        CheckReplacements(token.text);
        return std::move(token.text);
    }

    void Expect(TokenKind kind) {
        if (tokens_.Next().kind != kind) {
            SyntaxError();
        }
    }

    Tokenizer tokens_;
};

}  // namespace

RegistrationScript RegistrationScript::Parse(std::wstring_view text) {
    RegistrationScript script;
    script.roots_ = Parser(text).Script();
    return script;
}

std::wstring ExpandReplacements(std::wstring_view text, const Replacements& replacements) {
    std::wstring result;
    result.reserve(text.size());
    SplitReplacements(
        text, [&](std::wstring_view literal) { result.append(literal); },
        [&](std::wstring_view name) {
            const auto found = replacements.find(name);
            if (found == replacements.end()) {
                Throw(kUnknownReplacement);
            }
            result.append(found->second);
        });
    return result;
}

DWORD ParseScriptNumber(std::wstring_view text) {
    DWORD base = kDecimalBase;
    if (text.size() >= 2 && text[0] == L'0' && AsciiLower(text[1]) == L'x') {
        base = kHexBase;
        text.remove_prefix(2);
    }
    if (text.empty()) {
        SyntaxError();
    }
    std::uint64_t value = 0;
    for (const wchar_t c : text) {
        const DWORD digit = DigitValue(c, base);
        if (digit == base) {
            SyntaxError();
        }
        value = value * base + digit;
        if (value > kLargestNumber) {
            SyntaxError();
        }
    }
    return static_cast<DWORD>(value);
}

std::vector<BYTE> ParseScriptBytes(std::wstring_view text) {
    if (text.size() % 2 != 0) {
        SyntaxError();
    }
    std::vector<BYTE> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const DWORD high = DigitValue(text[i], kHexBase);
        const DWORD low = DigitValue(text[i + 1], kHexBase);
        if (high == kHexBase || low == kHexBase) {
            SyntaxError();
        }
        bytes.push_back(static_cast<BYTE>(high * kHexBase + low));
    }
    return bytes;
}

}  // namespace com
