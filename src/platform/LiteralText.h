#pragma once

#include <QString>

namespace corvanta {

// The user's own texts (part, profile and link names, the vehicle's texts,
// file names) shown exactly as typed where Qt would read more into them: a
// tool tip that starts like a tag is taken as rich text, "[*]" in a window
// title stands for the modified mark, "&" in a button's caption marks its
// shortcut key. Labels that show such texts are set to Qt::PlainText where
// they are made.

// A window title that shows `text` as it is: Qt shows "[*][*]" as one
// literal "[*]".
inline QString literalTitle(const QString& text) {
    QString title = text;
    title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    return title;
}

// A tool tip that shows `text` as it is, blanks and line breaks included,
// without wrapping; an empty text stays empty, so no tip shows. A tip has no
// text format of its own: as rich text, escaped, it can be read one way only.
inline QString literalToolTip(const QString& text) {
    if (text.isEmpty())
        return text;
    return QLatin1String("<p style=\"white-space:pre\">") + text.toHtmlEscaped() +
           QLatin1String("</p>");
}

// A button's caption that shows `text` as it is, "&" included.
inline QString literalCaption(const QString& text) {
    QString caption = text;
    caption.replace(u'&', QLatin1String("&&"));
    return caption;
}

} // namespace corvanta
