#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class NewSessionStartedViewState;
class QQuickWindow;

// The player's key table (Escape, ArrowLeft, ArrowRight, Enter; without modifiers, repeats
// included), taken from the window before any control sees it, so that the keys act the same
// whatever control of the player's page holds the focus. They go to the focused control instead
// while a text field holds the focus or a popup that takes the keys is open (a sheet, a dialog,
// the drawer, a menu), and reach the player only while `active` (its page is the one shown).
// Enter goes first to the control whose focus ring shows, and reaches the player when that
// control does not take it.
class PlayerKeys : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(NewSessionStartedViewState *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)

public:
    explicit PlayerKeys(QObject *parent = nullptr);

    QQuickItem *page() const { return m_page; }
    void setPage(QQuickItem *page);
    NewSessionStartedViewState *player() const { return m_player; }
    void setPlayer(NewSessionStartedViewState *player);
    bool isActive() const { return m_active; }
    void setActive(bool active);

    // Whether a popup that takes the keys is open in the page's window (tool tips do not).
    Q_INVOKABLE bool isPopupOpen() const;

signals:
    void pageChanged();
    void playerChanged();
    void activeChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow(QQuickWindow *window);

    QPointer<QQuickItem> m_page;
    QPointer<NewSessionStartedViewState> m_player;
    QPointer<QQuickWindow> m_window;
    bool m_active = false;
};
