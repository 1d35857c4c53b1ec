#pragma once

#include <QWidget>

class QLabel;

namespace corvanta {

class SoundPlayer;

// The window shown while the program starts: the version and, unless quick
// start is set, a short intro in its picture area.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    QLabel* introPicture = nullptr; // the picture area
    QLabel* versionLabel = nullptr; // the version
    int shownFrame() const { return m_shownFrame; }

    // The intro: two frames of static, each with the static sound, then one
    // of the six vehicles at random.
    void PlayIntro();
    void PlayIntroStatic();
    void ShowIntroFrame(int frame);
    // The vehicle frame PlayIntro shows for a number 0 <= r < 1.
    static int finalFrameFor(double r);

private:
    SoundPlayer* m_sound = nullptr;
    int m_shownFrame = 2;
};

} // namespace corvanta
