#include "support/test_support.h"

#include <QTimer>

namespace testsupport {

void spin(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace testsupport
