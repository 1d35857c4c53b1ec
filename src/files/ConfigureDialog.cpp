/*
 * Builds the configuration dialog in code and moves values between its controls and the global
 * Settings(). The constructor creates the controls, ties each viewer row to its two settings
 * through member pointers, and calls loadFromSettings last, when every control exists. Some
 * handlers write to Settings() at once, among them those for the decimal places and the viewers;
 * done() then copies the controls back whichever way the dialog is closed, so there is no way to
 * cancel the changes. The full viewer paths travel in the buttons' "Tag" property, since their
 * captions may be shortened.
 */
#include "ConfigureDialog.h"

#include "FileAssociation.h"
#include "ViewerProbe.h"
#include "common/AppPath.h"
#include "common/NumberFormat.h"
#include "platform/Dialogs.h"
#include "platform/LiteralText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace corvanta {

namespace {

constexpr size_t kAbbreviateAfter = 24; // characters shown of a long path
constexpr int kCloseAttempts = 3;

// The publish address may not hold the characters that delimit records and
// sections in the program's own files; they are dropped however they arrive
// (typed or pasted).
class AddressValidator : public QValidator {
public:
    using QValidator::QValidator;

    // Edits the text in place and accepts whatever is left, so input is never refused. The cursor
    // moves back by one for each character dropped in front of it: "a[b" with the cursor at 3
    // becomes "ab" with the cursor at 2.
    State validate(QString& input, int& pos) const override {
        QString kept;
        kept.reserve(input.size());
        int newPos = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c == u'[' || c == u']' || c == u'|') {
                if (i < pos)
                    --newPos;
                continue;
            }
            kept += c;
        }
        input = kept;
        pos = newPos;
        return Acceptable;
    }
};

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

ConfigureDialog::ConfigureDialog(FormatCodeSink setFormatCode, QWidget* parent,
                                 ViewerLookup findViewer)
    : QDialog(parent), m_setFormatCode(std::move(setFormatCode)),
      m_findViewer(std::move(findViewer)) {
    // useDefaultViewerClicked calls m_findViewer without testing it, and loadFromSettings may
    // already do so during construction, so the fallback has to be in place first.
    if (!m_findViewer)
        m_findViewer = [](const std::string& kind) { return FindAssociatedViewer(kind); };

    setObjectName(QStringLiteral("ConfigureDialog"));
    setWindowTitle(QStringLiteral("Configure"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    auto* layout = new QVBoxLayout(this);
    // Ties the dialog's size to the layout's size hint, so it follows the path captions as they
    // change and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto makeViewerFrame = [&](ViewerRow& row, const char* frameTitle, const char* boxName,
                               const char* boxCaption, const char* labelName,
                               const char* labelCaption, const char* buttonName) {
        auto* frame = new QGroupBox(QString::fromLatin1(frameTitle), this);
        auto* frameLayout = new QVBoxLayout(frame);
        row.useDefault = new QCheckBox(QString::fromLatin1(boxCaption), frame);
        row.useDefault->setObjectName(QString::fromLatin1(boxName));
        auto* label = new QLabel(QString::fromLatin1(labelCaption), frame);
        label->setObjectName(QString::fromLatin1(labelName));
        row.pathButton = new QPushButton(frame);
        row.pathButton->setObjectName(QString::fromLatin1(buttonName));
        // Keeps Enter from opening the file dialog while this button has the focus; Done remains
        // the default button.
        row.pathButton->setAutoDefault(false);
        row.pathButton->setMinimumWidth(260);
        frameLayout->addWidget(row.useDefault);
        frameLayout->addWidget(label);
        frameLayout->addWidget(row.pathButton);
        layout->addWidget(frame);
        // The handlers keep a reference to row, so makeViewerFrame may be given only rows that
        // live as long as the dialog, such as its members. The clicked signal comes from the user
        // and not from setChecked, so filling in the controls does not run these handlers.
        connect(row.useDefault, &QCheckBox::clicked, this,
                [this, &row](bool checked) { useDefaultViewerClicked(row, checked); });
        connect(row.pathButton, &QPushButton::clicked, this,
                [this, &row] { pathButtonClicked(row); });
    };

    // The row's member pointers must be set before loadFromSettings, which reads the settings
    // through them.
    m_textViewer.useDefaultSetting = &ProgramSettings::UseDefaultTextViewer;
    m_textViewer.pathSetting = &ProgramSettings::TextViewerPath;
    m_textViewer.probeKind = "Text";
    m_textViewer.purpose = "TextViewer";
    makeViewerFrame(m_textViewer, "Default Text Viewer", "useDefaultTextViewerCheck",
                    "Use associated viewer for .TXT extensions", "textViewerLabel",
                    "Location of Vehicle text file viewer:", "textViewerPathButton");

    m_browser.useDefaultSetting = &ProgramSettings::UseDefaultWebBrowser;
    m_browser.pathSetting = &ProgramSettings::HTMLBrowserPath;
    m_browser.probeKind = "Browser";
    m_browser.purpose = "HTMLBrowser";
    makeViewerFrame(m_browser, "Default HTML Viewer", "useDefaultBrowserCheck",
                    "Use associated viewer for .HTM/HTML extensions", "browserLabel",
                    "Location of HTML viewer:", "browserPathButton");

    auto* emailFrame = new QGroupBox(QStringLiteral("Default Publish Email Address"), this);
    auto* emailLayout = new QVBoxLayout(emailFrame);
    m_publishEmail = new QLineEdit(emailFrame);
    m_publishEmail->setObjectName(QStringLiteral("publishEmailEdit"));
    // The line edit does not take ownership of a validator; being its child, this one is deleted
    // along with it.
    m_publishEmail->setValidator(new AddressValidator(m_publishEmail));
    emailLayout->addWidget(m_publishEmail);
    layout->addWidget(emailFrame);

    auto* formatFrame = new QGroupBox(QStringLiteral("Text Formating"), this);
    auto* formatLayout = new QHBoxLayout(formatFrame);
    auto* decimalsLabel = new QLabel(QStringLiteral("Number of Decimal Places"), formatFrame);
    decimalsLabel->setObjectName(QStringLiteral("decimalPlacesLabel"));
    m_decimalPlaces = new QComboBox(formatFrame);
    m_decimalPlaces->setObjectName(QStringLiteral("decimalPlacesCombo"));
    for (int decimals = 0; decimals <= 4; ++decimals)
        m_decimalPlaces->addItem(QString::number(decimals));
    formatLayout->addWidget(decimalsLabel);
    formatLayout->addWidget(m_decimalPlaces);
    layout->addWidget(formatFrame);
    // Takes the number from the entry's text, not its index: a stored value of 6 is appended as
    // the sixth entry, with index 5, and must still give 6. The activated signal is sent for a
    // choice by the user, not for setCurrentIndex.
    connect(m_decimalPlaces, &QComboBox::activated, this,
            [this](int index) { decimalPlacesChosen(m_decimalPlaces->itemText(index).toInt()); });

    auto makeBox = [&](const char* name, const char* caption) {
        auto* box = new QCheckBox(QString::fromLatin1(caption), this);
        box->setObjectName(QString::fromLatin1(name));
        layout->addWidget(box);
        return box;
    };
    m_quickStart = makeBox("quickStartCheck", "Quick Start");
    m_sound = makeBox("soundOffCheck", "Sound Off");
    m_associateExt = makeBox("associateExtensionCheck", "Associate .Veh extensions with WOX");
    connect(m_quickStart, &QCheckBox::clicked, this,
            [](bool checked) { Settings().QuickStart = checked; });
    connect(m_sound, &QCheckBox::clicked, this,
            [](bool checked) { Settings().DisableSound = checked; });
    connect(m_associateExt, &QCheckBox::clicked, this,
            [this](bool checked) { associateClicked(checked); });

    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("doneButton"));
    done->setDefault(true);
    layout->addWidget(done, 0, Qt::AlignRight);
    // Both accept and reject end in done(), so Escape and the window's close button copy the
    // controls back as well.
    connect(done, &QPushButton::clicked, this, &QDialog::accept);

    // Must stay last, since it fills in all the controls created above.
    loadFromSettings();
}

std::string ConfigureDialog::Abbreviated(const std::string& path) {
    // Count characters, not bytes, so that a cut never splits one.
    size_t characters = 0;
    size_t cut = path.size();
    for (size_t i = 0; i < path.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so cut always
        // falls on the first byte of a character.
        if ((static_cast<unsigned char>(path[i]) & 0xC0) == 0x80)
            continue;
        // True at most once, at the first byte of the 25th character. For a path of 30 ASCII
        // characters cut becomes 24; with exactly 24 it keeps the full length, and the path is
        // returned whole with "/.../" after it.
        if (characters == kAbbreviateAfter)
            cut = i;
        ++characters;
    }
    if (characters < kAbbreviateAfter)
        return path;
    return path.substr(0, cut) + "/.../";
}

std::string ConfigureDialog::BrowseForExecutable(const std::string& purpose) {
    FileDialogRequest request;
    request.initialDir = AppPath();
    request.filter = "Executeable (*.EXE)|*.EXE|All files (*.*)|*.*";
    // Programs here carry no ".EXE": start on the entry that shows them.
    request.filterIndex = 2;
    try {
        const auto chosen = dialogs().openFile(request);
        return chosen ? *chosen : std::string();
    } catch (...) {
        return {};
    }
}

void ConfigureDialog::done(int result) {
    // Copying back cannot lose the dialog: after a few failed attempts it
    // closes all the same.
    for (int attempt = 0; attempt < kCloseAttempts; ++attempt) {
        try {
            // A throw partway leaves the earlier settings already copied; the next attempt simply
            // writes all of them again.
            copyToSettings();
            break;
        } catch (...) {
            QCoreApplication::processEvents();
        }
    }
    QDialog::done(result);
}

void ConfigureDialog::loadFromSettings() {
    const ProgramSettings& s = Settings();
    m_publishEmail->setText(qs(s.PublishEmail));
    // A number outside the list (a settings file written by hand or
    // elsewhere) still shows: it stands as an entry of its own after 0 to 4.
    const QString decimals = QString::number(s.DecimalPlaces);
    if (m_decimalPlaces->findText(decimals) < 0)
        m_decimalPlaces->addItem(decimals);
    m_decimalPlaces->setCurrentIndex(m_decimalPlaces->findText(decimals));
    m_quickStart->setChecked(s.QuickStart);
    m_sound->setChecked(s.DisableSound);
    m_associateExt->setChecked(s.AssociateExt);
    // Writing the association again keeps its open command on this program.
    if (s.AssociateExt)
        associateClicked(true);
    loadViewerRow(m_browser);
    loadViewerRow(m_textViewer);
}

// With the default viewer in use the click handler is run by hand, because setChecked does not
// trigger it. Merely opening the dialog therefore looks the viewer up again and replaces the
// stored path.
void ConfigureDialog::loadViewerRow(ViewerRow& row) {
    const bool useDefault = Settings().*row.useDefaultSetting;
    row.useDefault->setChecked(useDefault);
    if (useDefault) {
        useDefaultViewerClicked(row, true);
    } else {
        row.pathButton->setEnabled(true);
        showViewerPath(row, Settings().*row.pathSetting);
    }
}

// Checking the box locks the path button and stores the viewer found; a lookup that throws stores
// an empty path. Unchecking only unlocks the button, so the path found last stays as the starting
// point for the user's own choice.
void ConfigureDialog::useDefaultViewerClicked(ViewerRow& row, bool checked) {
    Settings().*row.useDefaultSetting = checked;
    row.pathButton->setEnabled(!checked);
    if (!checked)
        return;
    std::string viewer;
    try {
        viewer = m_findViewer(row.probeKind);
    } catch (...) {
        viewer.clear();
    }
    showViewerPath(row, viewer);
    Settings().*row.pathSetting = viewer;
}

void ConfigureDialog::pathButtonClicked(ViewerRow& row) {
    const std::string chosen = BrowseForExecutable(row.purpose);
    // Empty means cancelled or failed, and the present path is then kept.
    if (chosen.empty())
        return;
    showViewerPath(row, chosen);
    Settings().*row.pathSetting = chosen;
}

void ConfigureDialog::showViewerPath(ViewerRow& row, const std::string& path) {
    // The tag holds the full path because the caption may be cut; copyToSettings reads the path
    // back from here, so a new path must be shown through this method or it is lost on closing.
    row.pathButton->setProperty("Tag", qs(path));
    row.pathButton->setText(literalCaption(qs(Abbreviated(path))));
    row.pathButton->setToolTip(literalToolTip(qs(path)));
}

void ConfigureDialog::decimalPlacesChosen(int decimals) {
    ProgramSettings& s = Settings();
    s.DecimalPlaces = static_cast<int16_t>(decimals);
    const std::string_view code = fmt::formatCodeForDecimals(decimals);
    // When there is no code for this number, FormatCode keeps its value and the sink is handed
    // that earlier format again.
    if (!code.empty())
        s.FormatCode = std::string(code);
    // The sink may be empty, and calling an empty std::function throws.
    if (m_setFormatCode)
        m_setFormatCode(s.FormatCode);
}

// Writes or removes the association at once but leaves the AssociateExt setting to copyToSettings.
// loadFromSettings also calls it, so it runs without a click when the setting is already on.
void ConfigureDialog::associateClicked(bool checked) {
    // The association is a convenience: its failures are not reported.
    try {
        FileAssociation association;
        if (checked) {
            association.setExtension(".veh");
            association.setDefaultIcon(FileAssociation::kIconName);
            association.setDescription("WOX vehicle file");
            association.setOpenCommand(FileAssociation::openCommandFor(
                QCoreApplication::applicationFilePath().toStdString()));
            association.SetAssociation();
        } else {
            association.DeleteWOXAssociation();
        }
    } catch (...) {
    }
}

// DecimalPlaces and FormatCode are not copied here, because decimalPlacesChosen has already stored
// them. The viewer paths come from the "Tag" properties set by showViewerPath, which
// loadFromSettings has called for both rows.
void ConfigureDialog::copyToSettings() {
    ProgramSettings& s = Settings();
    s.UseDefaultTextViewer = m_textViewer.useDefault->isChecked();
    s.UseDefaultWebBrowser = m_browser.useDefault->isChecked();
    s.TextViewerPath = m_textViewer.pathButton->property("Tag").toString().toStdString();
    s.HTMLBrowserPath = m_browser.pathButton->property("Tag").toString().toStdString();
    s.PublishEmail = m_publishEmail->text().toStdString();
    s.QuickStart = m_quickStart->isChecked();
    s.DisableSound = m_sound->isChecked();
    s.AssociateExt = m_associateExt->isChecked();
}

} // namespace corvanta
