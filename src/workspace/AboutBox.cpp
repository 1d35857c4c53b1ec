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
    setFixedSize(toPixels(5625), toPixels(4410));
    setStyleSheet("QDialog { background: black; } QLabel { color: white; }");
    Frame3 = new QFrame(this);
    Frame3->setObjectName("Frame3");
    Frame3->setGeometry(rect());
    Frame3->setStyleSheet("background: black;");
    Frame3->hide();
    auto* layout = new QVBoxLayout(Frame3);
    layout->setContentsMargins(24, 28, 24, 20);
    Label2 = new QLabel(Frame3);
    Label2->setObjectName("Label2_0");
    QFont title("Copperplate Gothic Bold");
    title.setPointSizeF(11.25);
    title.setBold(true);
    Label2->setFont(title);
    Label2->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label2);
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
    for (const char* line : credits) {
        auto* l = new QLabel(line, Frame3);
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
    layout->addStretch(1);
    Label19 = new QLabel("X", Frame3);
    Label19->setObjectName("Label19");
    QFont bold = Label19->font();
    bold.setBold(true);
    Label19->setFont(bold);
    Label19->setAlignment(Qt::AlignCenter);
    // The small white-bordered box around the close mark.
    Label19->setStyleSheet("border: 1px solid white; color: white;");
    Label19->setGeometry(toPixels(5190), toPixels(120), toPixels(285), toPixels(225));
    Label19->setCursor(Qt::PointingHandCursor);
    Label19->installEventFilter(this);
}

void AboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (Tag == "about") {
        setWindowTitle("About");
        Label2->setText(QString("Corvanta %1.%2.%3")
                            .arg(kProgramVersion.major)
                            .arg(kProgramVersion.minor)
                            .arg(kProgramVersion.revision));
        Frame3->show();
        Label19->raise();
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
    if (watched == Label19 && event->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace corvanta
