/*
 * Shows the design-check report in a small modal window of fixed size. The constructor builds the
 * view, runs the checks and keeps their text; the event filter closes the window on Esc and
 * showEvent() centres it.
 */
#include "DesignCheckDialog.h"

#include "DesignCheck.h"

#include "engine/DesignEngine.h"
#include "engine/EngineHolder.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>

namespace corvanta {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int px(int twips) {
    // Whole-number division drops the rest: 4170 twips give 278 pixels, 4620 give 308.
    return twips / kTwipsPerPixel;
}

} // namespace

DesignCheckDialog::DesignCheckDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("DesignCheckDialog"));
    setWindowTitle(QStringLiteral("Design Check"));
    setModal(true);
    setFixedSize(px(4170), px(4620));
    reportView = new QPlainTextEdit(this);
    reportView->setObjectName(QStringLiteral("reportView"));
    reportView->setGeometry(px(30), px(30), px(4125), px(4545));
    reportView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // What is typed there would be thrown away on closing anyway.
    reportView->setReadOnly(true);
    reportView->installEventFilter(this);

    m_report = DesignCheck(designEngine().components()).report();
    // The view gets a copy with plain line feeds; m_report keeps its CR LF pairs.
    reportView->setPlainText(
        QString::fromStdString(m_report).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

bool DesignCheckDialog::eventFilter(QObject* watched, QEvent* event) {
    // The filter sits on the text view, so Esc is caught before the view handles it; returning
    // true ends the event there.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void DesignCheckDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen =
            this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        // The frame includes the title bar, so the whole window is centred, not just its contents.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace corvanta
