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
    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(4635 / 15, 375 / 15, IntroFrames::kFrameWidth,
                          IntroFrames::kFrameHeight);
    Picture1->setPixmap(IntroFrames::frame(2));
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    QFont courier("Courier");
    courier.setPointSize(12);
    Label1->setFont(courier);
    Label1->setStyleSheet("color: red; background: transparent;");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setText(QString("Version %1.%2.%3")
                        .arg(kProgramVersion.major)
                        .arg(kProgramVersion.minor)
                        .arg(kProgramVersion.revision));
    Label1->adjustSize();
    Label1->move(1605 / 15, 210 / 15);
    m_sound = new SoundPlayer(this);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

int SplashWindow::finalFrameFor(double r) {
    return static_cast<int>(std::floor(6 * r + 3));
}

void SplashWindow::PlayIntro() {
    const int frame = finalFrameFor(QRandomGenerator::global()->generateDouble());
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
    if (frame < 0 || frame >= IntroFrames::kFrameCount)
        return;
    Picture1->setPixmap(IntroFrames::frame(frame));
    Picture1->repaint();
    m_shownFrame = frame;
}

} // namespace corvanta
