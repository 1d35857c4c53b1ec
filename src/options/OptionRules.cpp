/*
 * Decides what the options dialog accepts, which messages are due and what goes into the body's
 * members. The functions take control states and texts as plain arguments and keep nothing between
 * calls; writeMembers alone changes the body it is given. keyAccepted judges a single key, and
 * filteredEdit applies the same test to a whole edit. Both work on decoded UTF-8, so length limits
 * count characters, not bytes.
 */
#include "OptionRules.h"

#include "engine/ValueFormat.h"

#include "common/Error.h"
#include "common/NumberFormat.h"
#include "engine/Component.h"
#include "engine/Components.h"

#include <charconv>
#include <cmath>

namespace corvanta {

namespace {

// Decodes one UTF-8 character at `pos` and moves past it; a broken sequence
// gives U+FFFD for its first byte.
char32_t nextChar(std::string_view s, size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    size_t extra = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if (b0 >= 0xF0 && b0 < 0xF8) {
        extra = 3;
        c = b0 & 0x07;
    } else if (b0 >= 0xE0 && b0 < 0xF0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if (b0 >= 0xC0 && b0 < 0xE0) {
        extra = 1;
        c = b0 & 0x1F;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // The last byte of the sequence must lie inside the text. Only one byte is skipped on failure,
    // so a cut-off E2 82 gives U+FFFD twice, once for each byte.
    if (pos + extra >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (size_t i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    pos += extra + 1;
    return c;
}

size_t charCount(std::string_view s) {
    size_t n = 0;
    for (size_t pos = 0; pos < s.size(); ++n)
        nextChar(s, pos);
    return n;
}

std::u32string decode(std::string_view s) {
    std::u32string out;
    for (size_t pos = 0; pos < s.size();)
        out += nextChar(s, pos);
    return out;
}

std::string encode(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// `text` is the content before the key, so with a limit of 6 the sixth digit passes and the
// seventh is refused. Backspace passes even then, or a full box could not be shortened.
bool digitsWithin(std::string_view text, char32_t key, size_t maxLength) {
    return key == kBackspace || (isDigit(key) && charCount(text) < maxLength);
}

} // namespace

bool keyAccepted(TextFilter filter, std::string_view text, char32_t key) {
    switch (filter) {
    case TextFilter::None:
        return true;
    case TextFilter::Text:
        return key != U'@' && key != U'[' && key != U']' && key != U'|';
    case TextFilter::Email:
        return key != U'[' && key != U']' && key != U'|';
    case TextFilter::Crew:
        return digitsWithin(text, key, 7);
    case TextFilter::Digits6:
        return digitsWithin(text, key, 6);
    case TextFilter::Version:
        if (key == kBackspace)
            return true;
        if (charCount(text) >= 6)
            return false;
        return isDigit(key) || (key == U'.' && text.find('.') == std::string_view::npos);
    }
    return false;
}

// Treats what differs between the two texts as newly typed and tests it character by character;
// what was there before is kept even if the filter would refuse it. With Version, "1.2" changed to
// "1.x52" has "1." and "2" in common, and of "x5" only the 5 passes, which gives "1.52".
std::string filteredEdit(TextFilter filter, std::string_view before, std::string_view after) {
    const std::u32string b = decode(before);
    const std::u32string a = decode(after);
    size_t head = 0;
    while (head < b.size() && head < a.size() && b[head] == a[head])
        ++head;
    size_t tail = 0;
    // The bounds keep the tail from reaching into the head: when "11" becomes "111", the head
    // takes both old characters, the tail none, and one "1" is new.
    while (tail < b.size() - head && tail < a.size() - head &&
           b[b.size() - 1 - tail] == a[a.size() - 1 - tail])
        ++tail;
    const std::u32string start = a.substr(0, head);
    const std::u32string end = a.substr(a.size() - tail);
    std::u32string kept;
    // `end` belongs to the tested text, so that the length and the single point are judged over
    // the whole box. keyAccepted lets backspace through as a key; as content it is dropped here.
    for (char32_t c : a.substr(head, a.size() - head - tail))
        if (c != kBackspace && keyAccepted(filter, encode(start + kept + end), c))
            kept += c;
    return encode(start + kept + end);
}

// With nothing before, every character counts as new: "12a34567" under Digits6 gives "123456".
std::string filtered(TextFilter filter, std::string_view text) {
    return filteredEdit(filter, {}, text);
}

HullMembers hullToWrite(bool submersibleChecked, bool sealedChecked, bool sealedEnabled,
                        bool waterproofChecked) {
    HullMembers h;
    if (submersibleChecked) {
        h.submersible = true;
    } else {
        h.sealed = sealedChecked;
        h.waterProof = waterproofChecked;
    }
    // A sealed box that is checked and enabled wins over waterproof, and this is the one way
    // sealed is written together with submersible.
    if (sealedEnabled && sealedChecked) {
        h.sealed = true;
        h.waterProof = false;
    }
    return h;
}

bool flotationRefused(bool floatationChecked, bool waterproofChecked, bool sealedChecked) {
    return floatationChecked && !waterproofChecked && !sealedChecked;
}

SubmarineLinesOutcome submarineLinesChecked(bool submersibleChecked, std::string_view hydroLines) {
    if (!submersibleChecked)
        return SubmarineLinesOutcome::NoSubmersibleHull;
    if (hydroLines == "none" || hydroLines.empty())
        return SubmarineLinesOutcome::Accepted;
    return SubmarineLinesOutcome::HydroLinesNotNone;
}

std::string pinToWrite(bool pinChecked, bool explosiveSelected) {
    if (!pinChecked)
        return "none";
    return explosiveSelected ? "Explosive" : "standard";
}

PinState pinFromMember(std::string_view pin) {
    if (pin == "none")
        return {false, false};
    return {true, pin != "standard"};
}

std::optional<std::string> convertibleReminder(std::string_view entry) {
    if (entry == "hardtop")
        return std::string(kHardtopReminder);
    if (entry == "ragtop")
        return std::string(kRagtopReminder);
    return std::nullopt;
}

bool streamliningRefused(bool liftingBody, std::string_view entry) {
    return liftingBody && (entry == "none" || entry == "fair" || entry == "good");
}

std::vector<std::string> radicalStealthMessages(const Components& components) {
    std::vector<std::string> messages;
    for (const Component& c : components) {
        if (c.implements(EngineInterface::Mast)) {
            messages.emplace_back(kStealthMastMessage);
            // One mast ends the scan: messages gathered so far stay, and components after it are
            // not looked at. Without a mast, two biplane wings give their message twice.
            break;
        }
        if (c.implements(EngineInterface::Seat)) {
            const int16_t kind = c.get("Datatype").toInteger();
            if (kind == 317 || kind == 319 || (kind == 318 && c.get("Exposed").toBool()))
                messages.emplace_back(kStealthExposedSeatMessage);
            else if (kind == 325)
                messages.emplace_back(kStealthCycleSeatMessage);
        } else if (c.implements(EngineInterface::Wing)) {
            const std::string subType = c.get("SubType").toString();
            if (subType == "biplane")
                messages.emplace_back(kStealthBiplaneMessage);
            else if (subType == "triplane")
                messages.emplace_back(kStealthTriplaneMessage);
        }
    }
    return messages;
}

std::string recommendedAccessVolume(std::string_view term) {
    return term == "short" ? "1" : "2";
}

// Rounds after each addition, not once at the end. In the default rounding mode halves go to the
// even number, so counts of 1.5 and 1.5 give 2, then 3.5, then 4.
long long crewTotal(const std::vector<std::string>& counts) {
    double total = 0;
    for (const std::string& count : counts)
        total = std::nearbyint(total + leadingNumber(count));
    return static_cast<long long>(total);
}

std::array<std::string, 3> statusPanels(const Component& body) {
    return {"Added Cost: $" + standardText(body.get("OptionsCost")),
            "Added Wt: " + standardText(body.get("OptionsWeight")) + " lbs",
            "Internal Payload Wt: " + standardText(body.get("UsualInternalPayload")) + " lbs"};
}

bool pictureSizeAccepted(int width, int height) {
    return width == kImageWidth && height == kImageHeight;
}

// For a numeric member, text that parseNumber accepts is passed on as text, and other text is
// reduced to its leading number. `number` only receives the parse result, which is not used.
Value textForMember(const Component& body, std::string_view member, const std::string& text) {
    if (!body.get(member).isNumber())
        return Value(text);
    double number = 0;
    if (fmt::parseNumber(text, number))
        return Value(text);
    return Value(leadingNumber(text));
}

// Works in two passes, so that an unknown or read-only member or a refused value anywhere in the
// list throws before the first member is set. The checks see the body as it was before the call,
// not the writes that precede them in the list.
void writeMembers(Component& body, const std::vector<MemberWrite>& writes) {
    const KindDef& kind = body.kind();
    for (const MemberWrite& w : writes) {
        const int index = kind.findMember(w.member);
        if (index < 0)
            throw Error(err::NotSupported);
        const MemberDef& m = kind.members[static_cast<size_t>(index)];
        if (m.flags & ReadOnly)
            throw Error(err::ReadOnlyProperty);
        const Value converted = w.value.convertTo(m.type);
        if (m.check)
            m.check(body, converted);
    }
    // Sets the values in list order and hands over w.value itself; `converted` served the checks
    // only.
    for (const MemberWrite& w : writes)
        body.set(w.member, w.value);
}

} // namespace corvanta
