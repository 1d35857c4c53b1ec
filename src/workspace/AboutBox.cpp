/*
 * Shows a frameless black window with the program's version and credits. The constructor builds
 * everything inside a hidden frame, and showEvent() reveals it only when Tag is "about", so the
 * caller must set Tag before showing the box. With no title bar to close it by, the window relies
 * on Esc and on a label that serves as a close button through an event filter.
 */
#include "AboutBox.h"

#include "Twips.h"
#include "common/Version.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace corvanta {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("AboutBox");
    // Sizes are in twips, 15 to a pixel: 5625 by 4410 gives 375 by 294 pixels. The size must be
    // fixed before rect() is used for the frame below.
    setFixedSize(toPixels(5625), toPixels(4410));
    setStyleSheet("QDialog { background: black; } QLabel { color: white; }");
    creditsFrame = new QFrame(this);
    creditsFrame->setObjectName("creditsFrame");
    creditsFrame->setGeometry(rect());
    creditsFrame->setStyleSheet("background: black;");
    creditsFrame->hide();
    auto* layout = new QVBoxLayout(creditsFrame);
    layout->setContentsMargins(24, 28, 24, 20);
    titleLabel = new QLabel(creditsFrame);
    titleLabel->setObjectName("titleLabel");
    QFont title("Copperplate Gothic Bold");
    title.setPointSizeF(11.25);
    title.setBold(true);
    titleLabel->setFont(title);
    titleLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(titleLabel);
    const char* const credits[] = {
        "A design tool for the vehicles and battlesuits",
        "of the QIRVO role-playing game.",
        "",
        "Design engine, catalogue and documents",
        "by the Corvanta developers.",
        "",
        "Built with Qt and zlib.",
        "",
        "Press Esc or click X to close.",
    };
    // The empty strings become empty labels and so act as blank lines between the groups.
    for (const char* line : credits) {
        auto* l = new QLabel(line, creditsFrame);
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
    // Takes up the spare height at the bottom, which keeps the credit lines together.
    layout->addStretch(1);
    closeMark = new QLabel("X", creditsFrame);
    closeMark->setObjectName("closeMark");
    QFont bold = closeMark->font();
    bold.setBold(true);
    closeMark->setFont(bold);
    closeMark->setAlignment(Qt::AlignCenter);
    // The small white-bordered box around the close mark.
    closeMark->setStyleSheet("border: 1px solid white; color: white;");
    // Placed by hand outside the layout: 346 pixels across and 8 down, 19 by 15 in size, so it
    // ends 10 pixels short of the right edge.
    closeMark->setGeometry(toPixels(5190), toPixels(120), toPixels(285), toPixels(225));
    closeMark->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so eventFilter() watches its mouse events instead.
    closeMark->installEventFilter(this);
}

void AboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (Tag == "about") {
        setWindowTitle("About");
        titleLabel->setText(QString("Corvanta %1.%2.%3")
                                .arg(kProgramVersion.major)
                                .arg(kProgramVersion.minor)
                                .arg(kProgramVersion.revision));
        creditsFrame->show();
        // The mark shares the frame with the laid-out labels; raising it keeps them from covering
        // it and taking its clicks.
        closeMark->raise();
    }
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    // Acts on the release of whichever mouse button, and returns true so the label does not handle
    // the event as well.
    if (watched == closeMark && event->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace corvanta
