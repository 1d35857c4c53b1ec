#pragma once

// The look the program has on a desktop whose settings do not reach Qt
// (X11 under a plain window manager): the Fusion style and the xcb
// platform's own default font, "Sans Serif" at 9 points, at 96 dots per
// inch. The offscreen platform of the tests gives the same on Debian, but a
// test of what the user can read must not rest on that.

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QStyle>

namespace corvanta::testing {

// Sets that style and font for as long as it lives, then gives back what
// the program had.
class DesktopLook {
public:
    DesktopLook() : m_font(QApplication::font()), m_style(QApplication::style()->name()) {
        if (m_style.compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
            QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setFont(font());
    }
    ~DesktopLook() {
        if (QApplication::style()->name().compare(m_style, Qt::CaseInsensitive) != 0)
            QApplication::setStyle(m_style);
        QApplication::setFont(m_font);
    }
    DesktopLook(const DesktopLook&) = delete;
    DesktopLook& operator=(const DesktopLook&) = delete;

    static QFont font() { return QFont(QStringLiteral("Sans Serif"), 9); }
    // The screen's dots per inch, which a test can only check: the platform
    // fixes them before any test runs.
    static qreal dpi() { return QGuiApplication::primaryScreen()->logicalDotsPerInch(); }

private:
    QFont m_font;
    QString m_style;
};

} // namespace corvanta::testing
