#include "core/ui/focus_origin.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QQuickItem>
#include <QTimer>
#include <QWindow>

namespace {

bool isArrow(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

}  // namespace

FocusOrigin::FocusOrigin(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

FocusOrigin::~FocusOrigin()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool FocusOrigin::isKeyboard() const
{
    return m_arrowInHand || m_lastReason == Qt::TabFocusReason || m_lastReason == Qt::BacktabFocusReason
           || m_lastReason == Qt::ShortcutFocusReason;
}

bool FocusOrigin::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        // An item's focus comes before the window announces its new focused item.
        if (qobject_cast<QQuickItem *>(watched))
            m_lastReason = static_cast<QFocusEvent *>(event)->reason();
        break;
    case QEvent::KeyPress:
        // The focus an arrow moves (a list's next row) moves while the window handles the key,
        // before the event loop turns again.
        if (watched->isWindowType() && isArrow(static_cast<QKeyEvent *>(event)->key()) && !m_arrowInHand) {
            m_arrowInHand = true;
            QTimer::singleShot(0, this, [this] { m_arrowInHand = false; });
            emit arrowComing();
        }
        break;
    default:
        break;
    }
    return false;
}
