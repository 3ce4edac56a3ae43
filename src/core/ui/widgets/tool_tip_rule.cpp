#include "core/ui/widgets/tool_tip_rule.h"

#include "core/ui/quick_types.h"

#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

// Whether a modal popup (a sheet, a dialog) stands over `control`: one open in its window that
// does not hold it.
bool isCoveredByModalPopup(const QQuickItem *control)
{
    const QQuickWindow *window = control->window();
    if (!window)
        return false;
    for (const QQuickItem *item : QuickTypes::shownPopupItems(window)) {
        if (item->parent()->property(QuickTypes::names::modal).toBool() && !item->isAncestorOf(control))
            return true;
    }
    return false;
}

}  // namespace

void ToolTipRule::setShowsOnFocus(bool showsOnFocus)
{
    if (m_showsOnFocus == showsOnFocus)
        return;
    m_showsOnFocus = showsOnFocus;
    emit showsOnFocusChanged();
    update();
}

void ToolTipRule::componentComplete()
{
    m_control = qobject_cast<QQuickItem *>(parent());
    if (!m_control)
        return;
    for (const char *name : {"hovered", "visualFocus", "visible"})
        QQmlProperty(m_control, QString::fromLatin1(name)).connectNotifySignal(this, SLOT(update()));
    QQmlProperty(m_control, QStringLiteral("pressed")).connectNotifySignal(this, SLOT(spend()));
    // Enter and Return press some controls through their `clicked` signal alone.
    if (m_control->metaObject()->indexOfSignal("clicked()") >= 0)
        connect(m_control, SIGNAL(clicked()), this, SLOT(spend()));
    update();
}

bool ToolTipRule::read(const char *name) const
{
    return m_control && m_control->property(name).toBool();
}

void ToolTipRule::spend()
{
    m_spent = true;
    update();
}

void ToolTipRule::update()
{
    const bool hovered = read("hovered");
    const bool ringShown = m_showsOnFocus && read("visualFocus");
    // The pointer has left, unless a sheet over the control only hides it from the control.
    if (!hovered && !ringShown && (!m_control || !isCoveredByModalPopup(m_control)))
        m_spent = false;
    const bool shown = m_control && m_control->isVisible() && !m_spent && (hovered || ringShown);
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged();
}
