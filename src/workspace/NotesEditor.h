#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace corvanta {

class DesignerWindow;

// Edits one text of the component selected in the tree: its note
// (`Comment`) or, in crew-station mode, its assignment (`StationFunction`).
class NotesEditor : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxCharacters = 600;

    explicit NotesEditor(DesignerWindow& owner);

    QString Tag; // "crewstation" for crew-station mode
    QPlainTextEdit* textEdit = nullptr;
    QPushButton* okButton = nullptr;     // Ok
    QPushButton* cancelButton = nullptr; // Cancel
    bool typed() const { return m_typed; }

    void saveText();
    void cancel();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool crewStation() const { return Tag == "crewstation"; }
    QString admitted(const QString& text, qsizetype replaced) const;
    void textChanged();

    DesignerWindow& m_owner;
    std::string m_key;
    bool m_typed =
        false; // text was typed since the editor opened: a character was typed or the text edited
    QString m_shownText; // the box's text after the last edit
};

} // namespace corvanta
