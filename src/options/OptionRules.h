#pragma once

#include "common/NumberFormat.h"

#include "OptionBindings.h"
#include "engine/Value.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

class Component;
class Components;

// ---- messages and fixed texts ----------------------------------------------

inline constexpr const char* kOptionsCaption =
    "Options - click the \"Apply\" button to refresh the stats display";
inline constexpr const char* kFlotationMessage =
    "A vehicle with a floation hull must be sealed OR waterproofed. (Note: Sealed vehicles are "
    "waterproofed for free.)";
inline constexpr const char* kHydroLinesMessage =
    "Hydrodynamic Lines must be set to 'none' if you wish to use the 'Submarine Lines' option.";
inline constexpr const char* kSubmarineNeedsSubmersibleMessage =
    "A vehicle with submarine lines must have Submersible Option enabled.";
inline constexpr const char* kHardtopReminder =
    "Reminder: Only vehicles with Six or Fewer seats, excluding Exposed seats, may have a "
    "detachable hardtop.  The Vehicle may not have top mounted Superstructures or Turrets.";
inline constexpr const char* kRagtopReminder =
    "Reminder: Only Vehicles with Exposed seats may have a fabric top";
inline constexpr const char* kLiftingBodyMessage =
    "Your Vehicle has the 'Lifting Body' option enabled.  This requires 'Very Good' or better "
    "streamlining.";
inline constexpr const char* kStealthMastMessage =
    "Radical Stealth cannot be applied to Vehicles with Masts";
inline constexpr const char* kStealthExposedSeatMessage =
    "Radical Stealth cannot be applied to Vehicles with Exposed Seats";
inline constexpr const char* kStealthCycleSeatMessage =
    "Radical Stealth cannot be applied to Vehicles with Cycle Seats";
inline constexpr const char* kStealthBiplaneMessage =
    "Radical Stealth cannot be applied to Vehicles with Biplane Wings";
inline constexpr const char* kStealthTriplaneMessage =
    "Radical Stealth cannot be applied to Vehicles with Triplane Wings";
inline constexpr const char* kImageResolutionMessage =
    "Image resolution invalid. Vehicle image must be 390 x 240 pixels.";
inline constexpr const char* kNoImage = "(no image set)";
inline constexpr const char* kSelectImageCaption = "Select image from 'images' directory";
inline constexpr const char* kCancelImageCaption = "Cancel Image";
inline constexpr int kImageWidth = 390;
inline constexpr int kImageHeight = 240;

// ---- typing ---------------------------------------------------------------

inline constexpr char32_t kBackspace = 8;

// Whether a typed character reaches a box that holds `text` (UTF-8). The
// length counts the whole text, whatever is selected in it.
bool keyAccepted(TextFilter filter, std::string_view text, char32_t key);
// The text an edit other than typing (a paste, a drop, a cut) leaves in a
// box that held `before` and now holds `after`: the characters the edit put
// in are taken in order as if each had been typed, the refused ones are left
// out, and the rest of the text stays as it was.
std::string filteredEdit(TextFilter filter, std::string_view before, std::string_view after);
// The same for a text put into an empty box.
std::string filtered(TextFilter filter, std::string_view text);

using fmt::leadingNumber;

// ---- hull ----------------------------------------------------------------

struct HullMembers {
    bool submersible = false;
    bool sealed = false;
    bool waterProof = false;
    bool operator==(const HullMembers&) const = default;
};

// What the body receives for the three hull boxes: a submersible hull is
// sealed and waterproof for free, and a sealed one waterproof, so neither
// inclusion is stored. A disabled sealed box (below its tech level) keeps
// the waterproof box's state.
HullMembers hullToWrite(bool submersibleChecked, bool sealedChecked, bool sealedEnabled,
                        bool waterproofChecked);

// Done refuses a flotation hull that is neither sealed nor waterproof.
bool flotationRefused(bool floatationChecked, bool waterproofChecked, bool sealedChecked);

// What checking "Submarine Lines" leads to.
enum class SubmarineLinesOutcome {
    Accepted,          // the hydro lines list is disabled
    HydroLinesNotNone, // kHydroLinesMessage, the box is unchecked again
    NoSubmersibleHull, // kSubmarineNeedsSubmersibleMessage, the box is unchecked again
};
SubmarineLinesOutcome submarineLinesChecked(bool submersibleChecked, std::string_view hydroLines);

// ---- vehicle modifications --------------------------------------------------

// The pin member from the box and its options.
std::string pinToWrite(bool pinChecked, bool explosiveSelected);
struct PinState {
    bool checked = false;
    bool explosive = false;
};
PinState pinFromMember(std::string_view pin);

// The reminder a convertible top shows, if any.
std::optional<std::string> convertibleReminder(std::string_view entry);

// ---- streamlining and stealth ---------------------------------------------

// The entry a lifting body forces in place of a choice too poor for it.
inline constexpr const char* kLiftingBodyStreamlining = "very good";
bool streamliningRefused(bool liftingBody, std::string_view entry);

// The messages a choice of "radical" stealth gives, walking the components
// in order; the stealth list goes back to "none" when there is any. A mast
// ends the walk; every offending seat or wing met before it gives its own.
std::vector<std::string> radicalStealthMessages(const Components& components);

// ---- levitation, payload, access space ------------------------------------

struct LevitationDefaults {
    const char* magicEnergy = "700";
    const char* antigravityCost = "10";
    const char* antigravityUse = "Body";
    const char* superscienceCost = "100";
    const char* superscienceUse = "Body";
};
inline constexpr LevitationDefaults kLevitationDefaults{};

inline constexpr const char* kRecommendedPersonWeight = "200";
inline constexpr const char* kRecommendedCargoWeight = "20";

// The access-space volume the term recommends: "1" for a short term, "2"
// for any other.
std::string recommendedAccessVolume(std::string_view term);

// ---- crew and status ------------------------------------------------------

// The total of the 18 count texts: each read as its leading number and the
// sum rounded to a whole number (halves to even) after every addition.
long long crewTotal(const std::vector<std::string>& counts);

// The three status panels: 1 added cost, 2 added weight, 3 internal payload.
std::array<std::string, 3> statusPanels(const Component& body);

// ---- the picture ------------------------------------------------------------

bool pictureSizeAccepted(int width, int height);

// ---- writing the body ------------------------------------------------------

struct MemberWrite {
    std::string member;
    Value value;
};

// What a text box writes into a member "as text": the text itself, or, for
// a numeric member, the text's leading number when the text is no number
// (an empty box writes 0 instead of failing half-way through the options).
Value textForMember(const Component& body, std::string_view member, const std::string& text);

// Writes the members in order, all or none: every value is first checked
// against its member (missing member 438, read-only 383, type mismatch 13,
// overflow 6, the member's own check), and the first refusal fails before
// anything is written.
void writeMembers(Component& body, const std::vector<MemberWrite>& writes);

} // namespace corvanta
