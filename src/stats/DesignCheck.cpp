/*
 * Tests a design's components for body volume, hardpoint load, leg size and software complexity
 * and joins the findings into one text. report() runs the four checks in turn; the hardpoint and
 * software checks share walkAttached(), which pairs each component with its parent, while the body
 * and leg checks ask the body for its lists of keys. A standard exception while reading becomes an
 * "unfinished" sentence, so an empty finding means that the check ran through.
 */
#include "DesignCheck.h"

#include "common/NumberFormat.h"
#include "common/SharedHelpers.h"
#include "engine/Component.h"
#include "engine/Components.h"

#include <cmath>
#include <exception>
#include <string_view>

namespace corvanta {

namespace {

constexpr const char* kBodyKey = "1_";
constexpr const char* kCrLf = "\r\n";

// A leg's share of the body volume, divided among the legs.
constexpr double kLegShare = 0.04;
// A mast needs (Height / 4) cubed of body volume.
constexpr float kMastDivisor = 4.0f;

// A list whose first element is "" counts as empty too, so its size alone does not tell whether
// there are keys.
bool isEmptyList(const StringArray& list) {
    return list.empty() || list.front().empty();
}

float single(const Component& c, std::string_view member) {
    return c.get(member).toSingle();
}

std::string plain(float v) {
    return fmt::plain(v);
}

bool implements(const Component& c, EngineInterface i) {
    return c.implements(i);
}

// What a check that could not look at everything reports, so that the
// report never calls a design free of flaws that were not looked for.
std::string unfinished(const char* check) {
    return std::string(check) + " check could not be completed.";
}

// Walks every component that hangs on another one (the body never does) and
// lets `finding` add its sentence; any failure drops all of them and names
// the check instead.
template <typename Finding>
std::string walkAttached(const Components& components, const char* check, Finding finding) {
    // Findings gather here across the whole walk. The try surrounds the loop, not one step, so a
    // single unreadable component ends the check.
    std::string out;
    try {
        for (const Component& c : components) {
            if (c.kind().role == KindRole::Body || c.key() == kBodyKey)
                continue;
            const std::string parentKey = c.get("Parent").toString();
            if (parentKey.empty())
                continue;
            // A component whose parent key leads nowhere is passed over, not reported as a
            // failure.
            const Component* parent = components.find(parentKey);
            if (!parent)
                continue;
            finding(c, *parent, out);
        }
    } catch (const std::exception&) {
        return unfinished(check);
    }
    return out;
}

} // namespace

DesignCheck::DesignCheck(const Components& components) : m_components(components) {}

float DesignCheck::round2(float value) {
    if (!std::isfinite(value))
        return value;
    // Works on the decimal text, not on the binary value, whose hidden digits could turn a written
    // half either way. For 2.675, kept is "267" and rest is "5"; the 7 is odd, so it goes up to
    // "268" and comes out as 2.68. 2.125 keeps "212" and stays at 2.12.
    const std::string text = fmt::plain(value);
    if (text.find('E') != std::string::npos)
        return std::fabs(value) < 1.0f ? 0.0f : value; // tiny, or already whole
    size_t i = 0;
    std::string sign;
    if (text[i] == '-')
        sign = text.substr(i++, 1);
    const size_t point = text.find('.');
    // Two decimals or fewer need no rounding; past this test rest holds at least one digit.
    if (point == std::string::npos || text.size() - point - 1 <= 2)
        return value;
    std::string kept = text.substr(i, point - i) + text.substr(point + 1, 2);
    const std::string rest = text.substr(point + 3);
    bool up = rest[0] > '5';
    if (rest[0] == '5') {
        // Only zeros after the 5 make an exact half; any other digit puts the value above it and
        // it goes up.
        const bool exactHalf = rest.find_first_not_of('0', 1) == std::string::npos;
        up = !exactHalf || ((kept.back() - '0') % 2 == 1);
    }
    if (up) {
        int k = static_cast<int>(kept.size()) - 1;
        // Carries through the nines: for 9.996 "999" becomes "000", k runs below 0 and the 1 put
        // in front gives "1000", read as 10.00.
        while (k >= 0 && kept[static_cast<size_t>(k)] == '9')
            kept[static_cast<size_t>(k--)] = '0';
        if (k < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<size_t>(k)];
    }
    const std::string rounded =
        sign + kept.substr(0, kept.size() - 2) + "." + kept.substr(kept.size() - 2);
    double out = 0;
    if (!fmt::parseNumber(rounded, out))
        return value;
    // A small negative value can round to minus zero, which is returned as plain 0.
    return out == 0 ? 0.0f : static_cast<float>(out);
}

namespace {

// The body-volume finding; `incomplete` tells whether a step could not be
// read and was passed over.
std::string bodyVolumeFinding(const Components& components, bool& incomplete) {
    incomplete = false;
    float attached = 0;
    float mast = 0;
    float bodyVolume = 0;
    Component* body = components.find(kBodyKey);
    StringArray keys;
    try {
        // Without a body the list stays empty and the loop is skipped; the missing body is
        // reported further down.
        if (body)
            keys = body->call("GetCurrentSubAssembliesKeys").toArray();
    } catch (const std::exception&) {
        incomplete = true;
    }
    if (!isEmptyList(keys)) {
        for (const std::string& key : keys) {
            // The try is inside the loop, so one unreadable part is left out while the others
            // still count.
            try {
                const Component& sub = components.Item(key);
                switch (sub.get("Datatype").toInteger()) {
                case 10: // superstructure
                case 11: // open mount
                case 13: // pod
                case 14: // turret
                case 15: // popturret
                case 17: // arm
                    attached += single(sub, "Volume");
                    break;
                case 12: // mast
                    // Masts do not add up: only the largest need counts, while the volumes above
                    // are summed. A height of 20 needs (20 / 4) cubed = 125.
                    mast = MaxValue(mast, static_cast<float>(
                                              std::pow(single(sub, "Height") / kMastDivisor, 3)));
                    break;
                default:
                    break;
                }
            } catch (const std::exception&) {
                incomplete = true;
            }
        }
    }
    try {
        if (!body) {
            incomplete = true;
            return {};
        }
        bodyVolume = single(*body, "Volume");
    } catch (const std::exception&) {
        incomplete = true;
        return {};
    }
    // Only the greater of the two demands is tested, so at most one sentence comes out.
    if (attached >= mast) {
        if (attached > bodyVolume && attached > 0)
            return "Real body volume must exceed combined volume of all turrets, arms, "
                   "open mounts, superstructures, and pods directly attached to the body.  Add "
                   "empty space.";
        return {};
    }
    if (mast > bodyVolume && mast > 0) {
        const float required = MaxValue(mast, attached);
        // With a mast need of 125, 100 attached and a body of 90.5, the text names 90.5, 125 and
        // 34.5 to add.
        return "Real body volume is currently " + plain(DesignCheck::round2(bodyVolume)) +
               " It must be greater or equal to " + plain(DesignCheck::round2(required)) +
               " [Tallest Mast Height /4) cubed].  You must add at least " +
               plain(DesignCheck::round2(required - bodyVolume)) + " of empty space.";
    }
    return {};
}

} // namespace

std::string DesignCheck::MinBodyVolumeCheck() const {
    bool incomplete = false;
    const std::string finding = bodyVolumeFinding(m_components, incomplete);
    if (!incomplete)
        return finding;
    if (finding.empty())
        return unfinished("Body volume");
    // What was found still stands when a step was passed over, so both sentences are given.
    return finding + kCrLf + unfinished("Body volume");
}

std::string DesignCheck::HardpointCapacityCheck() const {
    return walkAttached(
        m_components, "Hardpoint capacity",
        [](const Component& c, const Component& parent, std::string& out) {
            if (!implements(parent, EngineInterface::Hardpoint))
                return;
            // Equal weight passes. The sentence ends in a space because the next component's
            // sentence is appended straight to it.
            if (c.get("Weight").toDouble() > parent.get("loadcapacity").toDouble())
                out += c.get("Description").toString() + " weight exceeds the loaded capacity of " +
                       parent.get("Description").toString() + " . ";
        });
}

std::string DesignCheck::LegCheck() const {
    try {
        Component& body = m_components.Item(kBodyKey);
        const StringArray legs = body.call("GetCurrentLegKeys").toArray();
        if (isEmptyList(legs))
            return {};
        // The legs split the share: a body of 500 on four legs asks 0.04 * 500 / 4 = 5 of each.
        // Rounding comes before the comparison, so legs are held to the very number the message
        // shows.
        const float minimum = round2(static_cast<float>(kLegShare * body.get("Volume").toDouble() /
                                                        static_cast<double>(legs.size())));
        std::string size;
        std::string equality;
        float first = 0;
        for (size_t i = 0; i < legs.size(); ++i) {
            const float volume = single(m_components.Item(legs[i]), "Volume");
            // Assigned, not appended, so several small legs still give one sentence.
            if (volume < minimum)
                size = "Each leg must be greater than " + plain(minimum) +
                       " cf. of volume.  Add more legs to balance the load or add empty space "
                       "to the legs to increase their volume.";
            if (i == 0)
                first = volume;
            else if (volume != first)
                equality = "Each leg must be the same volume as the other legs.  Check volumes "
                           "of each leg and add empty space if necessary";
        }
        if (!size.empty())
            return size + " " + equality;
        return equality;
    } catch (const std::exception&) {
        return unfinished("Leg");
    }
}

std::string DesignCheck::SoftwareComplexityCheck() const {
    return walkAttached(
        m_components, "Software complexity",
        [](const Component& c, const Component& parent, std::string& out) {
            // The parent decides which pairs are compared; whatever hangs on a computer has its
            // complexity read, and a failure there ends the check.
            if (!implements(parent, EngineInterface::Computer))
                return;
            if (c.get("complexity").toDouble() > parent.get("complexity").toDouble())
                out += c.get("Description").toString() +
                       " complexity exceeds the complexity rating of the " +
                       parent.get("Description").toString() + " its attached to. ";
        });
}

std::string DesignCheck::report() const {
    std::string text = MinBodyVolumeCheck();
    for (auto check : {&DesignCheck::HardpointCapacityCheck, &DesignCheck::LegCheck,
                       &DesignCheck::SoftwareComplexityCheck}) {
        std::string finding = (this->*check)();
        // Once there is text, even an empty finding adds its two line breaks, so a body finding
        // alone is followed by three such gaps.
        if (!text.empty())
            text += std::string(kCrLf) + kCrLf + finding;
        else
            text = std::move(finding);
    }
    if (text.empty())
        text = kNoDesignFlaws;
    return text;
}

} // namespace corvanta
