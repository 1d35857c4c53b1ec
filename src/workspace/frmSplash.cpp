/*
 * Builds the frameless splash window from a large bold title above a subtitle, both centred.
 */
#include "frmSplash.h"

#include <QLabel>
#include <QVBoxLayout>

namespace corvanta {

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("frmSplash");
    // Constructed with the window as parent, the layout installs itself there. The window also
    // owns the labels and deletes them.
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel("Corvanta", this);
    QFont f = title->font();
    f.setPointSize(28);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    auto* subtitle = new QLabel("Vehicle and battlesuit designer", this);
    subtitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(subtitle);
    resize(420, 220);
}

} // namespace corvanta
