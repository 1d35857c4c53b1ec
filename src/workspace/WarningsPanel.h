#pragma once

#include <QPlainTextEdit>

namespace corvanta {

// The warnings panel `warningsPanel`: newest message first. Its text keeps the
// CR LF line breaks the messages are joined with; the view shows them as
// plain line breaks.
class WarningsPanel : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kKeptCharacters = 2000;

    explicit WarningsPanel(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    // The panel becomes text, CR LF and the first 2000 characters of what it
    // held before.
    void prepend(const QString& text);

private:
    QString m_text;
};

} // namespace corvanta
