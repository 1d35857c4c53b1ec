/*
 * Builds the start-up window and plays its intro. PlayIntro picks the closing frame, runs the
 * static and then shows the pick, with each change of picture going through ShowIntroFrame, which
 * records the frame on display. The window should already be visible, because repaint() does
 * nothing on a hidden widget.
 */
#include "SplashWindow.h"

#include "IntroFrames.h"
#include "Pause.h"
#include "common/AppPath.h"
#include "common/Version.h"
#include "platform/SoundPlayer.h"

#include <QGuiApplication>
#include <QLabel>
#include <QRandomGenerator>
#include <QScreen>

#include <cmath>

namespace corvanta {

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::Tool) {
    setObjectName("SplashWindow");
    setFixedSize(480, 278);
    auto* background = new QLabel(this);
    background->setPixmap(IntroFrames::background(480, 278));
    background->setGeometry(0, 0, 480, 278);
    introPicture = new QLabel(this);
    introPicture->setObjectName("introPicture");
    // The divisions are exact and put the picture at x 309, y 25.
    introPicture->setGeometry(4635 / 15, 375 / 15, IntroFrames::kFrameWidth,
                              IntroFrames::kFrameHeight);
    // Frame 2 matches the initial m_shownFrame, since this call bypasses ShowIntroFrame.
    introPicture->setPixmap(IntroFrames::frame(2));
    versionLabel = new QLabel(this);
    versionLabel->setObjectName("versionLabel");
    QFont courier("Courier");
    courier.setPointSize(12);
    versionLabel->setFont(courier);
    versionLabel->setStyleSheet("color: red; background: transparent;");
    versionLabel->setAlignment(Qt::AlignCenter);
    versionLabel->setText(QString("Version %1.%2.%3")
                              .arg(kProgramVersion.major)
                              .arg(kProgramVersion.minor)
                              .arg(kProgramVersion.revision));
    // Sized after the font and text are set, as the label's size depends on both.
    versionLabel->adjustSize();
    versionLabel->move(1605 / 15, 210 / 15);
    m_sound = new SoundPlayer(this);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

// Maps 0 <= r < 1 evenly onto frames 3 to 8: 0 gives 3, 0.5 gives 6 and 0.99 gives 8. An r of 1
// would give 9, so the upper end must stay excluded, as generateDouble() does.
int SplashWindow::finalFrameFor(double r) {
    return static_cast<int>(std::floor(6 * r + 3));
}

void SplashWindow::PlayIntro() {
    const int frame = finalFrameFor(QRandomGenerator::global()->generateDouble());
    // Its pictures are drawn before the first one shows, so that each picture
    // of static stays its full tenth of a second.
    for (int shown : {0, 1, frame})
        IntroFrames::frame(shown);
    PlayIntroStatic();
    ShowIntroFrame(frame);
}

void SplashWindow::PlayIntroStatic() {
    // The static sound plays whatever the sound setting: that one governs
    // only the start-up sound.
    for (int frame : {0, 1}) {
        m_sound->play(QString::fromStdString(AppPath()) + "/static.wav");
        ShowIntroFrame(frame);
        Pause(0.1f);
    }
}

void SplashWindow::ShowIntroFrame(int frame) {
    // A frame out of range leaves both the picture and m_shownFrame as they were.
    if (frame < 0 || frame >= IntroFrames::kFrameCount)
        return;
    introPicture->setPixmap(IntroFrames::frame(frame));
    // Paints at once; update() would only queue the painting, and the picture could appear after
    // its pause had begun.
    introPicture->repaint();
    m_shownFrame = frame;
}

} // namespace corvanta
