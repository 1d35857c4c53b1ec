#include "EventLoopTimer.h"

#include <QCoreApplication>
#include <QTimer>

namespace corvanta {

void EventLoopTimer::repeat(int intervalMs, std::function<bool()> tick) {
    // Owned by the application, so a timer still waiting at exit goes with it.
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(intervalMs);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tick = std::move(tick)] {
        timer->stop();
        if (tick())
            timer->start();
        else
            timer->deleteLater();
    });
    timer->start();
}

} // namespace corvanta
