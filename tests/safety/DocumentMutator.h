#pragma once
// Spoils a good document the ways a faulty business object does: cut short, an attribute missing, empty,
// huge, negative or no number, quotes and markup characters in names and texts, elements duplicated,
// dropped or reordered, the wrong root, or no XML at all. Works on the text, so that what comes out need
// not be well formed; the same generator state gives the same mutation.

#include <random>
#include <string>
#include <string_view>

namespace safety {

struct Mutation {
    std::wstring text;
    // What was done, short enough for a failure message.
    std::wstring description;
};

class DocumentMutator {
public:
    explicit DocumentMutator(std::mt19937& random) : random_(random) {}

    // One mutation of an XML document (a text that is no XML gets one of the text mutations).
    Mutation MutateDocument(std::wstring_view document);
    // One mutation of a plain text: a label, a number, an answer.
    Mutation MutateText(std::wstring_view text);

private:
    int Below(int bound);
    std::wstring AttributeValue(std::wstring& kind);

    std::mt19937& random_;
};

}  // namespace safety
