/*
 * Lets the user create a performance profile or edit an existing one; an empty tag means a new
 * one, otherwise the tag is the profile's name. The constructor builds the controls and then fills
 * them through openNew() or openExisting(), and OK leads to okNew() or okExisting(), which check
 * the name before they write to the engine. Key presses in the text boxes are filtered first, and
 * whatever still gets in, such as pasted text, is cleaned after the edit. The assembly list and
 * m_motiveAssemblyKeys run in parallel, with m_motiveAssemblyIndex telling which entry was picked.
 */
#include "ProfileEditor.h"

#include "ListKeyboard.h"
#include "PerformanceProfiles.h"
#include "common/CommandGuard.h"

#include "common/Error.h"
#include "engine/Component.h"
#include "engine/DesignEngine.h"
#include "engine/EngineHolder.h"
#include "files/VehicleFile.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

namespace corvanta {

namespace {

constexpr const char* kBodyKey = "1_";
constexpr int kBackspace = 8;
constexpr int kMaxPercentDigits = 3;

const char* const kNoName = "You must first enter a name for this Profile";
const char* const kNoGroundAssembly = "No ground motive assembly selected.  If the list is empy, "
                                      "you must install one onto your Vehicle first.";
const char* const kSubmersible = "You have not yet enabled the Submersible property in the "
                                 "Options dialog.  This will be done for you.";
const char* const kNameTaken =
    "Profile name already exists.  Please enter a unique name for this profile";
const char* const kNoLandingGear = "NO LANDING GEAR CHOSEN. ";

// The members of the eight percent boxes, in box order, with their captions.
struct PercentBox {
    const char* member;
    const char* caption;
};
// The position in this table ties a member to its label and edit box, in filling the boxes as in
// writing them back.
const PercentBox kPercentBoxes[ProfileEditor::kPercentCount] = {
    {"PercentCrewWeight", "Percent Crew Weight"},
    {"PercentFuelWeight", "Percent Fuel Weight"},
    {"PercentCargoWeight", "Percent Cargo Weight"},
    {"PercentHardpointWeight", "Percent Hardpoint Capacity"},
    {"PercentThrust", "Percent Thrust"},
    {"PercentProvisionWeight", "Percent Provisions"},
    {"PercentAmmunitionWeight", "Percent Ammo"},
    {"percentAuxVehicleWeight", "Percent Aux Vehicles"},
};

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

std::string text(const QLineEdit* box) {
    return box->text().toStdString();
}

Value flag(const QCheckBox* box) {
    return Value(static_cast<int16_t>(box->isChecked() ? 1 : 0));
}

// Any value other than 0 ticks the box, negative ones too; flag() writes a ticked box back as 1.
void tick(QCheckBox* box, const Component& profile, const char* member) {
    box->setChecked(std::fabs(profile.get(member).toDouble()) != 0.0);
}

// The character code a key press hands to the box, as a typed character;
// -1 for keys that type nothing (arrows, Delete, Tab, Esc, shortcuts).
int typedCharacter(const QKeyEvent* e) {
    // Tested before the modifiers, so Backspace counts as Backspace even with Ctrl held down.
    if (e->key() == Qt::Key_Backspace)
        return kBackspace;
    // A character typed with Ctrl and Alt together also returns -1 and so passes the key filter;
    // the cleaning after each edit still removes it where it is not allowed.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return -1;
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return -1;
    default:
        break;
    }
    const QString t = e->text();
    if (t.isEmpty())
        return -1;
    return static_cast<int>(t.at(0).unicode());
}

// The text under which the motive-assembly list offers a component; none
// for a component it does not offer.
std::optional<std::string> motiveAssemblyEntry(const Component& c) {
    const int16_t kind = c.get("Datatype").toInteger();
    if (kind == 2 || kind == 3 || kind == 4 || kind == 5)
        return c.get("Description").toString();
    if (kind == 204)
        return std::string("Flexibody");
    return std::nullopt;
}

// Whether `key` names an assembly of the design that the box's text still
// shows.
bool namesShownAssembly(const Components& components, const std::string& key,
                        const std::string& shown) {
    if (key.empty())
        return false;
    const Component* c = components.find(key);
    if (!c)
        return false;
    // Compares with the text the list offers, not with the plain description, so an assembly of
    // kind 204 matches "Flexibody". A key whose component is gone matches nothing.
    const std::optional<std::string> entry = motiveAssemblyEntry(*c);
    return entry && *entry == shown;
}

} // namespace

ProfileEditor::ProfileEditor(std::string tag, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_tag(std::move(tag)) {
    setObjectName(QStringLiteral("ProfileEditor"));
    setWindowTitle(QStringLiteral("New Profile"));
    setModal(true);
    buildControls();
    // Enter on a focused button presses it; Esc stays the dialog's own.
    m_keyboard = std::make_unique<ListKeyboard>(this);
    // Must follow buildControls(), as it reaches only the controls that exist by now. With nullptr
    // it leaves the focus alone.
    m_keyboard->start(nullptr);
    if (m_tag.empty())
        openNew();
    else
        runCommand("Form_Activate", [this] { openExisting(); });
}

// Defaulted here, where ListKeyboard is a complete type, as deleting the object behind m_keyboard
// requires.
ProfileEditor::~ProfileEditor() = default;

void ProfileEditor::buildControls() {
    auto* layout = new QVBoxLayout(this);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    settingsGroup = new QGroupBox(QStringLiteral("Profile Settings"), this);
    settingsGroup->setObjectName(QStringLiteral("settingsGroup"));
    auto* settings = new QGridLayout(settingsGroup);
    nameLabel = new QLabel(QStringLiteral("Name:"), settingsGroup);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameEdit = new QLineEdit(settingsGroup);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameEdit->installEventFilter(this);
    // textEdited reports the user's edits, pasting included, but not setText(), so the cleaning
    // does not set itself off again.
    connect(nameEdit, &QLineEdit::textEdited, this, [this] { keepNameClean(); });
    typeLabel = new QLabel(QStringLiteral("Performance Type"), settingsGroup);
    typeLabel->setObjectName(QStringLiteral("typeLabel"));
    typeCombo = new QComboBox(settingsGroup);
    typeCombo->setObjectName(QStringLiteral("typeCombo"));
    // Filled before the signal is connected: the first item added becomes current, and
    // applyTypeSetup() would then run before the motive assembly controls it uses exist.
    for (const char* type : kPerformanceTypes)
        typeCombo->addItem(QString::fromLatin1(type));
    connect(typeCombo, &QComboBox::currentIndexChanged, this, [this] { applyTypeSetup(); });
    motiveAssemblyLabel = new QLabel(QStringLiteral("Motive Assembly"), settingsGroup);
    motiveAssemblyLabel->setObjectName(QStringLiteral("motiveAssemblyLabel"));
    motiveAssemblyCombo = new QComboBox(settingsGroup);
    motiveAssemblyCombo->setObjectName(QStringLiteral("motiveAssemblyCombo"));
    motiveAssemblyCombo->setEditable(true);
    // Typed text never becomes an entry, which keeps the list as long as m_motiveAssemblyKeys.
    // Without a completer the text also stays just as it was typed.
    motiveAssemblyCombo->setInsertPolicy(QComboBox::NoInsert);
    motiveAssemblyCombo->setCompleter(nullptr);
    // activated comes only from a choice by the user, so filling the list or setting its text does
    // not count as a pick.
    connect(motiveAssemblyCombo, &QComboBox::activated, this,
            [this](int index) { motiveAssemblyChosen(index); });
    // The dialog keeps its size while the box is hidden for other types.
    for (QWidget* w :
         {static_cast<QWidget*>(motiveAssemblyLabel), static_cast<QWidget*>(motiveAssemblyCombo)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    settings->addWidget(nameLabel, 0, 0);
    settings->addWidget(nameEdit, 0, 1);
    settings->addWidget(typeLabel, 1, 0);
    settings->addWidget(typeCombo, 1, 1);
    settings->addWidget(motiveAssemblyLabel, 2, 0);
    settings->addWidget(motiveAssemblyCombo, 2, 1);
    layout->addWidget(settingsGroup);

    optionsGroup =
        new QGroupBox(QStringLiteral("Weight, Drag, Thrust Options (each where applicable)"), this);
    optionsGroup->setObjectName(QStringLiteral("optionsGroup"));
    auto* options = new QGridLayout(optionsGroup);
    auto check = [&](QCheckBox*& box, const char* name, const char* caption, int row) {
        box = new QCheckBox(QString::fromLatin1(caption), optionsGroup);
        box->setObjectName(QString::fromLatin1(name));
        options->addWidget(box, row, 0, 1, 2);
    };
    check(wheelsSkidsExtendedCheck, "wheelsSkidsExtendedCheck", "Retractable Wheels/Skids extended",
          0);
    check(popturretsExtendedCheck, "popturretsExtendedCheck", "Popturrets Extended", 1);
    check(tiltRotorsAsPropellersCheck, "tiltRotorsAsPropellersCheck",
          "Treat tilt rotors as propellers ", 2);
    check(afterburnersOnCheck, "afterburnersOnCheck", "Use Afterburners", 3);
    afterburnersOnCheck->setChecked(true);
    // The boxes start at row 4, below the four check boxes in rows 0 to 3.
    for (int i = 0; i < kPercentCount; ++i) {
        percentLabels[i] = new QLabel(QString::fromLatin1(kPercentBoxes[i].caption), optionsGroup);
        percentLabels[i]->setObjectName(QStringLiteral("percentLabel%1").arg(i));
        percentEdits[i] = new QLineEdit(QStringLiteral("100"), optionsGroup);
        percentEdits[i]->setObjectName(QStringLiteral("percentEdit%1").arg(i));
        percentEdits[i]->installEventFilter(this);
        connect(percentEdits[i], &QLineEdit::textEdited, this, [this, i] { keepPercentDigits(i); });
        options->addWidget(percentLabels[i], 4 + i, 0);
        options->addWidget(percentEdits[i], 4 + i, 1);
    }
    layout->addWidget(optionsGroup);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // No default button: Enter in a box presses nothing, as the boxes
    // refuse it.
    for (QPushButton* b : {okButton, cancelButton}) {
        // Buttons in a dialog are auto-default unless told otherwise, so setDefault(false) alone
        // would not be enough.
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    connect(okButton, &QPushButton::clicked, this, [this] { saveProfile(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    layout->addLayout(buttons);
}

void ProfileEditor::openNew() {
    typeCombo->setCurrentIndex(0); // "Ground"
    // Called directly, because setting the index to 0 sends no signal when it is 0 already.
    applyTypeSetup();
    FillMotiveAssemblyCombo("Ground");
}

void ProfileEditor::openExisting() {
    setWindowTitle(QStringLiteral("Edit Profile"));
    const Component& profile = designEngine().components().Item(m_tag);
    tick(afterburnersOnCheck, profile, "AfterburnersOn");
    tick(wheelsSkidsExtendedCheck, profile, "WheelsSkidsExtended");
    tick(popturretsExtendedCheck, profile, "PopTurretsExtended");
    tick(tiltRotorsAsPropellersCheck, profile, "TreatTiltRotorsAsPropellers");
    // setText() does not trigger keepPercentDigits(), so a stored 0.125 shows as "12.5" with its
    // point intact.
    for (int i = 0; i < kPercentCount; ++i)
        percentEdits[i]->setText(qs(percentText(profile.get(kPercentBoxes[i].member).toDouble())));
    m_openedType = profile.get("PerformanceType").toString();
    // A type the list does not know gives index -1; typeText() then falls back on m_openedType, so
    // saving keeps the stored type.
    typeCombo->setCurrentIndex(typeCombo->findText(qs(m_openedType)));
    FillMotiveAssemblyCombo(m_openedType);
    applyTypeSetup();
    nameEdit->setText(qs(m_tag));
    motiveAssemblyCombo->setEditText(qs(profile.get("MotiveAssembly").toString()));
    // 0 stands for no pick, so okExisting() can keep the key the profile already has.
    m_motiveAssemblyIndex = 0;
}

// Offers the design's motive assemblies for "Air" and "Ground" and leaves the list empty for other
// types. The text in the box is saved first and put back, since clearing and filling the list
// would disturb it.
void ProfileEditor::FillMotiveAssemblyCombo(const std::string& performanceType) {
    const QString typed = motiveAssemblyCombo->currentText();
    m_motiveAssemblyKeys.clear();
    motiveAssemblyCombo->clear();
    motiveAssemblyCombo->setEditText(typed);
    if (performanceType != "Air" && performanceType != "Ground")
        return;
    try {
        for (const Component& c : designEngine().components()) {
            const std::optional<std::string> entry = motiveAssemblyEntry(c);
            if (!entry)
                continue;
            // Read before the entry is added, so that a failure here leaves the list and the keys
            // equally long. Entries gathered before a failure stay on offer.
            const std::string key = c.get("key").toString();
            motiveAssemblyCombo->addItem(qs(*entry));
            m_motiveAssemblyKeys.push_back(key);
        }
    } catch (const std::exception&) {
    }
    // The list only offers entries: nothing is picked and the text stays.
    motiveAssemblyCombo->setCurrentIndex(-1);
    // Needed after the line above, which empties the text when it takes back the selection that
    // adding the first entry made.
    motiveAssemblyCombo->setEditText(typed);
}

// Shows the assembly box for "Ground" and "Air" only, under a caption that suits the type. For
// other types it also drops an earlier pick, so that okNew() stores no assembly key for them.
void ProfileEditor::applyTypeSetup() {
    const QString type = typeCombo->currentText();
    const bool ground = type == QLatin1String("Ground");
    const bool air = type == QLatin1String("Air");
    const bool offered = ground || air;
    motiveAssemblyCombo->setEnabled(offered);
    motiveAssemblyCombo->setVisible(offered);
    motiveAssemblyLabel->setVisible(offered);
    if (ground)
        motiveAssemblyLabel->setText(QStringLiteral("Motive Assembly"));
    else if (air)
        motiveAssemblyLabel->setText(QStringLiteral("Landing Gear"));
    if (!motiveAssemblyCombo->isEnabled())
        m_motiveAssemblyIndex = 0;
}

void ProfileEditor::motiveAssemblyChosen(int index) {
    if (index < 0 || index >= motiveAssemblyCombo->count())
        return;
    motiveAssemblyCombo->setCurrentIndex(index);
    // Stored one higher than the list index, to leave 0 free for no pick: the third entry has
    // index 2, is stored as 3, and its key is read at position 2 again.
    m_motiveAssemblyIndex = index + 1;
}

bool ProfileEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // Returning true below swallows the key before the box sees it. Keys that type nothing are
    // passed on, so moving about and shortcuts keep working.
    const int code = typedCharacter(static_cast<QKeyEvent*>(event));
    if (code < 0)
        return QDialog::eventFilter(watched, event);
    if (watched == nameEdit)
        return isReservedNameCharacter(static_cast<char32_t>(code));
    for (int i = 0; i < kPercentCount; ++i)
        if (watched == percentEdits[i])
            return percentKeyRefused(i, code);
    return QDialog::eventFilter(watched, event);
}

// A box holds at most three digits; a number above 100 becomes "100" with
// the next key other than Backspace, which is itself refused.
bool ProfileEditor::percentKeyRefused(int index, int code) {
    QLineEdit* box = percentEdits[index];
    if (code == kBackspace)
        return false;
    // With "10" in the box a "0" still gets in and makes "100". With "250" a further key turns the
    // text into "100" and is itself dropped.
    if (box->text().size() > kMaxPercentDigits - 1) {
        if (percentBoxNumber(text(box)) > 100)
            box->setText(QStringLiteral("100"));
        return true;
    }
    // Enter arrives as a control character and is refused here like a letter.
    return code < '0' || code > '9';
}

// Pasted text keeps to what typing could give.
void ProfileEditor::keepPercentDigits(int index) {
    QLineEdit* box = percentEdits[index];
    QString digits;
    // Keeps the first three digits and drops the rest: "1a2b34" becomes "123".
    for (QChar c : box->text())
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && digits.size() < kMaxPercentDigits)
            digits += c;
    // setText() moves the cursor to the end, so it is called only when something was dropped;
    // ordinary typing in the middle keeps its place.
    if (digits != box->text())
        box->setText(digits);
}

void ProfileEditor::keepNameClean() {
    QString clean;
    const QString name = nameEdit->text();
    for (QChar c : name)
        if (!isReservedNameCharacter(c.unicode()))
            clean += c;
    if (clean != name) {
        // Moves the cursor back by the number of characters dropped: after "a@b@" is pasted into
        // an empty box it goes from 4 to 2. Characters dropped behind the cursor can push the
        // result below 0, hence the limit in the last step.
        const int position = nameEdit->cursorPosition() - int(name.size() - clean.size());
        nameEdit->setText(clean);
        nameEdit->setCursorPosition(std::max(0, position));
    }
}

void ProfileEditor::saveProfile() {
    // okNew() reports its own errors, as it has to undo a half-made profile first; those of
    // okExisting() are left to runCommand().
    if (m_tag.empty())
        okNew();
    else
        runCommand("cmdOK_Click", [this] { okExisting(); });
}

void ProfileEditor::cancel() {
    reject();
}

std::string ProfileEditor::typeText() const {
    if (typeCombo->currentIndex() < 0)
        return m_openedType;
    return typeCombo->currentText().toStdString();
}

void ProfileEditor::message(const std::string& text) {
    dialogs().messageBox(text, MsgButtons::Ok);
}

// Writes every input except the name and the assembly's key, which the callers handle. typeFirst
// sets whether type and assembly go in ahead of the switches and percentages, as for a new
// profile, or after them, as for an existing one.
void ProfileEditor::writeInputs(Component& profile, bool typeFirst) {
    const std::string type = typeText();
    const std::string assembly = motiveAssemblyCombo->currentText().toStdString();
    if (typeFirst) {
        profile.set("PerformanceType", Value(type));
        profile.set("MotiveAssembly", Value(assembly));
    }
    profile.set("AfterburnersOn", flag(afterburnersOnCheck));
    profile.set("WheelsSkidsExtended", flag(wheelsSkidsExtendedCheck));
    profile.set("PopTurretsExtended", flag(popturretsExtendedCheck));
    profile.set("TreatTiltRotorsAsPropellers", flag(tiltRotorsAsPropellersCheck));
    for (int i = 0; i < kPercentCount; ++i)
        profile.set(kPercentBoxes[i].member, Value(percentFraction(text(percentEdits[i]))));
    if (!typeFirst) {
        profile.set("PerformanceType", Value(type));
        profile.set("MotiveAssembly", Value(assembly));
    }
}

// Checks the inputs before it touches the engine, then creates the profile, fills it and only at
// the end adds its name to the body's list.
void ProfileEditor::okNew() {
    const std::string name = text(nameEdit);
    const std::string type = typeText();
    const std::string assembly = motiveAssemblyCombo->currentText().toStdString();
    if (name.empty()) {
        message(kNoName);
        return;
    }
    if (const std::string notStored = NameNotStoredMessage(name); !notStored.empty()) {
        message(notStored);
        return;
    }
    if (type == "Ground" && assembly.empty()) {
        message(kNoGroundAssembly);
        return;
    }
    DesignEngine& engine = designEngine();
    bool created = false;
    try {
        Component& body = engine.components().Item(kBodyKey);
        if (type == "Submerged" && !body.get("Submersible").toBool()) {
            message(kSubmersible);
            body.set("Submersible", Value(true));
        }
        // A false result means no profile was added, so this path returns with `created` still
        // false and has nothing to undo.
        if (!engine.AddComponent(kPerformanceProfileKind, name, "", 0, "0", false)) {
            message(kNameTaken);
            return;
        }
        // From here until the name is on the body's list, an exception makes the handler below
        // take the profile out again.
        created = true;
        Component& profile = engine.components().Item(name);
        writeInputs(profile, true);
        // Unlike "Ground", "Air" may go without an assembly; the profile then carries a notice
        // instead.
        if (type == "Air" && assembly.empty())
            profile.set("Advisory", Value(kNoLandingGear));
        // Only a pick from the list yields a key; an assembly that was merely typed is stored by
        // its text alone.
        if (m_motiveAssemblyIndex != 0)
            profile.set("MotiveAssemblyKey", Value(m_motiveAssemblyKeys.at(
                                                 static_cast<size_t>(m_motiveAssemblyIndex - 1))));
        body.call("AddPerformanceProfileKey", {Value(name)});
        // The profile is complete and listed by now, so an error while closing must not remove it.
        created = false;
        accept();
    } catch (const std::exception& e) {
        // A profile that could not be set up completely is taken out again,
        // so its name is not left taken by a profile no list shows.
        if (created) {
            // Errors of the removal are dropped, so that the message below still reports the one
            // that caused it.
            try {
                engine.components().Item(kBodyKey).call("RemovePerformanceProfileKey",
                                                        {Value(name)});
                engine.components().Remove(name);
            } catch (const std::exception&) {
            }
        }
        // An exception that is not an Error has no number of its own, so it is shown under that of
        // InvalidCall with its own text.
        const auto* error = dynamic_cast<const Error*>(&e);
        const int number = error ? error->number() : err::InvalidCall;
        if (number == err::KeyInUse)
            message(kNameTaken);
        else
            dialogs().messageBox("Error " + std::to_string(number) + ":  " +
                                     (error ? error->description() : std::string(e.what())),
                                 MsgButtons::Ok, MsgIcon::Exclamation);
    }
}

// Runs in a fixed order: check the new name, write the inputs, settle the assembly's key, and
// rename last.
void ProfileEditor::okExisting() {
    DesignEngine& engine = designEngine();
    Components& components = engine.components();
    Component& profile = components.Item(m_tag);
    const std::string name = text(nameEdit);
    // A new name must be usable before anything is written: the design keeps
    // every listed name backed by its profile.
    if (name != m_tag) {
        if (name.empty()) {
            message(kNoName);
            return;
        }
        if (const std::string notStored = NameNotStoredMessage(name); !notStored.empty()) {
            message(notStored);
            return;
        }
        // The profile itself does not count as a holder of the name; any other component does.
        if (const Component* holder = components.find(name); holder && holder != &profile) {
            message(kNameTaken);
            return;
        }
    }
    writeInputs(profile, false);
    const std::string assembly = profile.get("MotiveAssembly").toString();
    // Several assemblies may share a description, so the one picked in the
    // list, or the one the profile already runs on, is taken by its key; the
    // description only finds one for a profile that names none.
    if (m_motiveAssemblyIndex != 0) {
        profile.set("MotiveAssemblyKey",
                    Value(m_motiveAssemblyKeys.at(static_cast<size_t>(m_motiveAssemblyIndex - 1))));
    } else if (!namesShownAssembly(components, profile.get("MotiveAssemblyKey").toString(),
                                   assembly)) {
        // Takes the first component with this description, in the order of the design. If none has
        // it, the stored key stays as it was.
        for (const Component& c : components) {
            if (c.get("Description").toString() == assembly) {
                profile.set("MotiveAssemblyKey", c.get("key"));
                break;
            }
        }
    }
    // Comes last because renaming replaces the component: `profile` refers to a destroyed object
    // afterwards and must not be used again.
    if (name != m_tag)
        renameProfile(engine, m_tag, name);
    accept();
}

} // namespace corvanta
