#pragma once

// Ends a start-up probe the moment its main window has been painted for the
// first time: what the user waits for. The process ends at once, so nothing
// after that point (the event loop, shutdown) is counted.

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QObject>

#include <unistd.h>

namespace corvanta::bench {

class FirstPaint : public QObject {
public:
    // Watches every window of the application from now on.
    FirstPaint() { qApp->installEventFilter(this); }

    // Returns only by ending the process: at once when the main window has
    // already been painted, else after its first paint.
    [[noreturn]] void endAfterFirstPaint() {
        if (!m_painted)
            QApplication::exec();
        ::_exit(m_painted ? 0 : 1);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_painted) {
            auto* window = qobject_cast<QMainWindow*>(watched);
            if (window && window->isWindow()) {
                m_painted = true;
                // Let this paint finish and reach the screen first.
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    bool m_painted = false;
};

} // namespace corvanta::bench
