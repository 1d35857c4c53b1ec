/*
 * Hands PauseWith a clock in seconds since midnight and a step that runs pending window events,
 * then sleeps briefly.
 */
#include "Pause.h"

#include "common/SharedHelpers.h"

#include <QCoreApplication>
#include <QThread>
#include <QTime>

namespace corvanta {

void Pause(float seconds) {
    PauseWith(
        seconds, [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; },
        [] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        });
}

} // namespace corvanta
