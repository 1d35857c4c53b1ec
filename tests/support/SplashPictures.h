#pragma once

// The splash window as the screen shows it, against the pictures it has
// always shown (fixtures/splash/): "splash" is the whole window as it first
// appears, the others the pictures of its picture area during the intro.
// A picture that differs is written to the temporary folder, under its
// name, for a look at what changed (or as the new fixture of a wanted
// change).

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace corvanta::testing {

// What the screen shows of a window, as it was flushed there last.
inline QImage screenPicture(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

inline QImage fixturePicture(const QString& name) {
    return QImage(QStringLiteral(CORVANTA_FIXTURES_DIR "/splash/") + name + ".png")
        .convertToFormat(QImage::Format_RGB32);
}

// The whole splash with the picture area (at area, in the window) showing
// the named picture.
inline QImage splashShowing(const QString& name, const QRect& area) {
    QImage splash = fixturePicture("splash");
    QPainter p(&splash);
    p.drawImage(area.topLeft(), fixturePicture(name));
    return splash;
}

inline ::testing::AssertionResult samePicture(const QImage& actual, const QImage& expected,
                                              const QString& name) {
    if (actual.isNull())
        return ::testing::AssertionFailure() << "nothing on the screen for " << name.toStdString();
    if (!expected.isNull() && actual.size() == expected.size() && actual == expected)
        return ::testing::AssertionSuccess();
    long differing = 0;
    if (!expected.isNull() && actual.size() == expected.size()) {
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x)
                differing += actual.pixel(x, y) != expected.pixel(x, y);
    }
    const QString dir = QDir::temp().filePath("corvanta-pictures");
    QDir().mkpath(dir);
    const QString path = dir + "/" + name + ".png";
    actual.save(path);
    return ::testing::AssertionFailure()
           << name.toStdString() << ": "
           << (expected.isNull() ? std::string("no fixture")
               : actual.size() != expected.size()
                   ? "size " + std::to_string(actual.width()) + "x" +
                         std::to_string(actual.height()) + " instead of " +
                         std::to_string(expected.width()) + "x" + std::to_string(expected.height())
                   : std::to_string(differing) + " pixels differ")
           << "; what was shown is in " << path.toStdString();
}

} // namespace corvanta::testing
