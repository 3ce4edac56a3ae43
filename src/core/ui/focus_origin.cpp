/*
 * Records the reason of the latest focus change of any Qt Quick item, through an application-wide
 * event filter that the single instance installs, and signals arrow key presses reaching a window.
 * QML gets that same instance through FocusOriginForeign.
 */
#include "core/ui/focus_origin.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QJSEngine>
#include <QKeyEvent>
#include <QQuickItem>
#include <QWindow>

namespace {

bool isArrow(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

}  // namespace

FocusOrigin *FocusOrigin::instance()
{
    static FocusOrigin origin;
    return &origin;
}

FocusOrigin *FocusOriginForeign::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(FocusOrigin::instance(), QJSEngine::CppOwnership);
    return FocusOrigin::instance();
}

FocusOrigin::FocusOrigin()
{
    // Needs the application object to exist already; from here on the filter sees the events of
    // every object.
    QCoreApplication::instance()->installEventFilter(this);
}

FocusOrigin::~FocusOrigin()
{
    // Checked because the static instance may be destroyed after the application object is gone.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool FocusOrigin::isKeyboard() const
{
    return m_lastReason == Qt::TabFocusReason || m_lastReason == Qt::BacktabFocusReason
           || m_lastReason == Qt::ShortcutFocusReason;
}

bool FocusOrigin::isBacktab() const
{
    return m_lastReason == Qt::BacktabFocusReason;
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
        if (watched->isWindowType() && isArrow(static_cast<QKeyEvent *>(event)->key()))
            emit arrowComing();
        break;
    default:
        break;
    }
    // Never consumes an event: every event still reaches its target.
    return false;
}
