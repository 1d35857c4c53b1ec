/*
 * Holds the warning text with its CR LF breaks and shows a copy with plain line feeds.
 */
#include "WarningsPanel.h"

namespace corvanta {

WarningsPanel::WarningsPanel(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName("warningsPanel");
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void WarningsPanel::setText(const QString& text) {
    m_text = text;
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(shown);
}

void WarningsPanel::prepend(const QString& text) {
    // The cut applies to the old text only, so a long new message is kept whole while the history
    // stays bounded.
    setText(text + QLatin1String("\r\n") + m_text.left(kKeptCharacters));
}

} // namespace corvanta
