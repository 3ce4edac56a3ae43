#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

// Decides where the keys go on every page, by one rule for all of them:
// - It knows whether the keyboard is in use: the last press was a key's, not the pointer's. What
//   an action started by a key brings later (a page opened once an answer came) counts as the
//   keyboard's until the pointer presses again.
// - A control that takes the keys while the keyboard is in use shows its ring, whatever moved
//   them (Tab, an arrow moving a list, a page or a popup giving them on): the focus it takes
//   from code counts as Tab's. A click gives a control the keys without its ring; a popup giving
//   them back keeps the reason OverlayFocus gives.
// - A page declares its first natural control (PageFocus.firstControl). A new page, or a page
//   that shows other content (the player's next question), takes the keys itself; brought by
//   the keyboard, it gives them with the ring to its first control as soon as that control can
//   take them, and again whenever it can take them again (its page's load made it inert
//   meanwhile), until a key or the pointer moves on. A page that holds the keys itself gives the
//   next Tab to its first control.
// - A focused control that goes (destroyed, hidden, disabled) leaves the keys with its page:
//   with the keyboard in use its first control takes them with its ring. A focused row that
//   leaves its list's cache (the wheel took the list far from it) gives the keys to the list,
//   whose next Tab rings a row in view (Backtab the last).
// It watches the presses and focus changes of the whole application from its start
// (prepareApplication makes it).
class FocusOwner : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool keyboardInUse READ keyboardInUse NOTIFY keyboardInUseChanged)

public:
    // The application's one owner; made on the first call, once the application object stands.
    static FocusOwner *instance();
    // The popup that `item` lies in (its own item is the child the popup owns); null for the pages.
    static const QObject *popupOf(const QQuickItem *item);
    ~FocusOwner() override;

    // Whether the last press was a key's.
    bool keyboardInUse() const { return m_keyboardInUse; }

    // A route's page is shown (`isNew`: pushed now, else shown again). It takes the keys (its
    // own focused part takes them); brought by the keyboard, the new page gives them with the
    // ring to its first control, once that can take them, and a page shown again rings its
    // focused control. The keys stay where they are while a popup holds them.
    Q_INVOKABLE void routeShown(QQuickItem *page, bool isNew);

    // `page` shows other content (the player's next question): it takes the keys itself, and,
    // brought by the keyboard, gives them with the ring to its first control once that can take
    // them.
    Q_INVOKABLE void contentChanged(QQuickItem *page);

    // An AppMenu has opened: opened by the keyboard, its first entry that can be chosen is the
    // current one, with its ring.
    Q_INVOKABLE void menuOpened(QObject *menu);

    // Called by PageFocus when a page's first control may have become usable.
    void firstControlChanged(QQuickItem *page);

signals:
    void keyboardInUseChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void activeFocusMoved();
    void listMoved();
    void checkDropped();

private:
    FocusOwner();

    void setKeyboardInUse(bool inUse);
    void watchWindow(QQuickWindow *window);
    // Gives the waiting page's first control the keys with the ring, when it can take them.
    void giveFirstControl();
    // The keys were dropped by `chain`'s first item (gone, hidden or disabled) on `now`.
    void dropped(const QList<QPointer<QQuickItem>> &chain, QQuickItem *now);
    // Tab or Backtab reached `focused`, which keeps the keys for its parts (a page, a list):
    // whether it gave them on.
    bool tabFromKeeper(QQuickItem *focused, bool backwards);

    bool m_keyboardInUse = false;
    // The page whose first control takes the keys with its ring whenever it can, until a key or
    // the pointer moves on.
    QPointer<QQuickItem> m_waitingPage;
    // The item that holds the keys and the items above it, the item first.
    QList<QPointer<QQuickItem>> m_chain;
    // The same, before the last change; checked once the event loop turns.
    QList<QPointer<QQuickItem>> m_droppedChain;
    QPointer<QQuickItem> m_droppedOn;
    bool m_dropCheckQueued = false;
    // The list that holds the focused row, and that row.
    QPointer<QQuickItem> m_list;
    QPointer<QQuickItem> m_row;
};

// QML's FocusOwner singleton: FocusOwner::instance() (foreign, as Qt 6.4 would otherwise make a
// second instance of its own).
struct FocusOwnerForeign
{
    Q_GADGET
    QML_FOREIGN(FocusOwner)
    QML_NAMED_ELEMENT(FocusOwner)
    QML_SINGLETON

public:
    static FocusOwner *create(QQmlEngine *, QJSEngine *);
};

// What a page declares once about its keys: `PageFocus.firstControl`, the control that takes
// them when the keyboard brings the page (null, or hidden or disabled, while it cannot).
class PageFocus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("PageFocus is an attached property")
    QML_ATTACHED(PageFocus)
    Q_PROPERTY(QQuickItem *firstControl READ firstControl WRITE setFirstControl NOTIFY firstControlChanged)

public:
    explicit PageFocus(QObject *page);

    static PageFocus *qmlAttachedProperties(QObject *object);
    // The attached object of `page`, when it declares one.
    static PageFocus *of(const QQuickItem *page);

    QQuickItem *firstControl() const { return m_firstControl; }
    void setFirstControl(QQuickItem *control);
    // The first control when it can take the keys now, else null.
    QQuickItem *usableFirstControl() const;

signals:
    void firstControlChanged();

private:
    void changed();

    QPointer<QQuickItem> m_firstControl;
};
