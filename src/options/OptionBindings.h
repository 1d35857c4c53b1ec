#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

// What a text box of the options dialog lets through while the user types.
enum class TextFilter {
    None,    // no filter (lists, labels)
    Text,    // everything but "@", "[", "]", "|"
    Email,   // everything but "[", "]", "|"
    Crew,    // digits, at most 7 characters
    Digits6, // digits, at most 6 characters (weights, levitation costs)
    Version, // digits and one ".", at most 6 characters
};

// The kind of control that shows a member.
enum class ControlKind {
    CheckBox,
    OptionButton,
    FixedList,    // a drop-down list that holds only its own entries
    EditableList, // a drop-down list whose text may be typed
    TextBox,
    MultiLineText,
    Label,
};

// How the control's value goes into its member.
enum class WriteAs {
    State,     // check box: 1 when checked, 0 when not
    Boolean,   // option button: selected or not
    Entry,     // the selected entry's text
    Text,      // the text unchanged
    Number,    // the leading number of the text, 0 when there is none
    Caption,   // a label's caption
    Hull,      // submersible, sealed and waterproof are written together
    Pin,       // the pin box with its two option buttons
    ImageName, // the picture's file name, "" for no picture
};

// One control of the options dialog and the body member it shows.
struct OptionBinding {
    int write = 0; // position in the order the options are written
    int load = 0;  // position in the order activation loads them
    std::string control;
    std::string caption; // beside the control, or before it when `after` is set
    std::string after;   // the text after a cost box
    ControlKind kind = ControlKind::TextBox;
    std::string member;
    WriteAs as = WriteAs::Text;
    std::vector<std::string> entries; // of lists
    TextFilter filter = TextFilter::None;
};

// Every bound control in write order. The hull's three boxes share write
// position 1, the two multihull options are written as two members, and
// "No Options" writes nothing (it is listed with an empty member).
const std::vector<OptionBinding>& optionBindings();
// The same in load order (several controls share load step 19).
std::vector<const OptionBinding*> loadOrder();
// The binding of a control by its name, nullptr when there is none.
const OptionBinding* findBinding(std::string_view control);

// The crew and passenger counts "txtCrew(0)" to "txtCrew(17)".
struct CrewCount {
    const char* label;
    const char* member;
};
inline constexpr int kCrewCounts = 18;
const std::array<CrewCount, kCrewCounts>& crewCounts();
std::string crewControl(int index); // "txtCrew(3)"
// The first passenger box, and the crew box the recommended crew leaves editable.
inline constexpr int kFirstPassenger = 14;
inline constexpr int kUserDefinedCrew = 12;

// Controls that need a minimum tech level of the body.
struct TechLevelGate {
    const char* control;
    int level;
};
const std::vector<TechLevelGate>& techLevelGates();

// The tabs of the dialog, in order.
inline constexpr std::array<const char*, 7> kTabCaptions = {
    "General", "Surface", "Other", "Crew", "Description", "Author Info", "Image"};

} // namespace corvanta
