#pragma once

#include "files/ProgramSettings.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace corvanta {

// The program configuration dialog: the viewers of export documents, the
// publish address, the number of decimal places, quick start, sound and the
// ".veh" association. It edits Settings(); a new number format goes to the
// engine at once, everything else is copied back when the dialog closes.
class ConfigureDialog : public QDialog {
    Q_OBJECT
public:
    // Hands a number format to the design engine, e.g.
    // [](const std::string& code) { designEngine().SetFormatCode(code); }.
    using FormatCodeSink = std::function<void(const std::string&)>;
    // Names the program the desktop opens "Text" or "Browser" documents with.
    using ViewerLookup = std::function<std::string(const std::string& kind)>;

    // An empty findViewer asks the desktop (FindAssociatedViewer).
    explicit ConfigureDialog(FormatCodeSink setFormatCode, QWidget* parent = nullptr,
                             ViewerLookup findViewer = {});

    // `path` when it is shorter than 24 characters, else its first 24
    // characters followed by "/.../".
    static std::string Abbreviated(const std::string& path);

    // The program the user picks in an open-file dialog starting in the
    // program folder; "" when cancelled or when the dialog fails. `purpose`
    // ("HTMLBrowser", "TextViewer") does not change the dialog.
    std::string BrowseForExecutable(const std::string& purpose);

    // Copies the controls back into Settings(), then closes.
    void done(int result) override;

private:
    struct ViewerRow {
        QCheckBox* useDefault = nullptr;
        QPushButton* pathButton = nullptr;
        bool ProgramSettings::*useDefaultSetting = nullptr;
        std::string ProgramSettings::*pathSetting = nullptr;
        const char* probeKind = "";
        const char* purpose = "";
    };

    void loadFromSettings();
    void loadViewerRow(ViewerRow& row);
    void useDefaultViewerClicked(ViewerRow& row, bool checked);
    void pathButtonClicked(ViewerRow& row);
    void showViewerPath(ViewerRow& row, const std::string& path);
    void decimalPlacesChosen(int decimals);
    void associateClicked(bool checked);
    void copyToSettings();

    FormatCodeSink m_setFormatCode;
    ViewerLookup m_findViewer;
    ViewerRow m_textViewer;
    ViewerRow m_browser;
    QLineEdit* m_publishEmail = nullptr;
    QComboBox* m_decimalPlaces = nullptr;
    QCheckBox* m_quickStart = nullptr;
    QCheckBox* m_sound = nullptr;
    QCheckBox* m_associateExt = nullptr;
};

} // namespace corvanta
