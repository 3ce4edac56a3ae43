#include "features/new_session/views/player_keys.h"

#include "core/ui/focus_owner.h"
#include "core/ui/quick_types.h"
#include "features/new_session/views/new_session_started_view_state.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickWindow>
#include <algorithm>

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Offers the key to `item` alone (not to the items around it); whether it took the key.
bool offerTo(QQuickItem *item, QKeyEvent *key)
{
    key->accept();
    QCoreApplication::sendEvent(item, key);
    return key->isAccepted();
}

}  // namespace

PlayerKeys::PlayerKeys(QObject *parent) : QObject(parent) {}

void PlayerKeys::setPage(QQuickItem *page)
{
    if (m_page == page)
        return;
    if (m_page)
        disconnect(m_page, nullptr, this, nullptr);
    m_page = page;
    if (m_page)
        connect(m_page, &QQuickItem::windowChanged, this, &PlayerKeys::watchWindow);
    watchWindow(m_page ? m_page->window() : nullptr);
    emit pageChanged();
}

void PlayerKeys::setPlayer(NewSessionStartedViewState *player)
{
    if (m_player == player)
        return;
    m_player = player;
    emit playerChanged();
}

void PlayerKeys::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
}

void PlayerKeys::watchWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool PlayerKeys::isPopupOpen() const
{
    const QList<QQuickItem *> shown = QuickTypes::shownPopupItems(m_window);
    return std::any_of(shown.cbegin(), shown.cend(),
                       [](const QQuickItem *item) { return QuickTypes::takesKeys(item->parent()); });
}

bool PlayerKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || watched != m_window || !m_active || !m_player || !m_page
        || !m_page->isVisible())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    QQuickItem *focused = m_window->activeFocusItem();
    if (modifiers != Qt::NoModifier || QuickTypes::takesText(focused) || isPopupOpen())
        return false;
    // A control whose focus ring shows was chosen with the keyboard: Enter presses it, as Enter
    // presses the focused button of a desktop window. A control that leaves Enter (a proposition
    // row) and a focus reached by a click leave it to the player.
    if (isEnter(key->key()) && FocusOwner::instance()->showedRingAsKeyCame(focused) && offerTo(focused, key))
        return true;
    if (!m_player->handleKey(key->key()))
        return false;
    key->accept();
    return true;
}
