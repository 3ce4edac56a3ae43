#include "features/new_session/views/player_keys.h"

#include "core/ui/keyboard_focus.h"
#include "features/new_session/views/new_session_started_view_state.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickWindow>

namespace {

// Popup.CloseOnEscape.
constexpr int closeOnEscape = 0x10;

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

bool isTextInput(const QQuickItem *item)
{
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

// Whether a popup that takes the keys is open in the window (tool tips do not).
bool isPopupOpenIn(QQuickWindow *window)
{
    // The popups' items lie in the window's overlay, a child of its content item.
    for (const QQuickItem *layer : window->contentItem()->childItems()) {
        if (!layer->inherits("QQuickOverlay"))
            continue;
        for (const QQuickItem *item : layer->childItems()) {
            const QObject *popup = item->parent();
            if (!item->isVisible() || !popup || !popup->inherits("QQuickPopup") || popup->inherits("QQuickToolTip"))
                continue;
            if (popup->property("modal").toBool() || (popup->property("closePolicy").toInt() & closeOnEscape))
                return true;
        }
    }
    return false;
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
    return m_window && isPopupOpenIn(m_window);
}

bool PlayerKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || watched != m_window || !m_active || !m_player || !m_page
        || !m_page->isVisible())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    QQuickItem *focused = m_window->activeFocusItem();
    if (modifiers != Qt::NoModifier || isTextInput(focused) || isPopupOpenIn(m_window))
        return false;
    // A control whose focus ring shows was chosen with the keyboard: Enter presses it, as Enter
    // presses the focused button of a desktop window. A control that leaves Enter (a proposition
    // row) and a focus reached by a click leave it to the player.
    if (isEnter(key->key()) && KeyboardFocus::showsRing(focused) && offerTo(focused, key))
        return true;
    if (!m_player->handleKey(key->key()))
        return false;
    key->accept();
    return true;
}
