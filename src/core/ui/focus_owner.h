#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <utility>

class QKeyEvent;
class QQuickWindow;

// Decides where the keys go on every page, by one rule for all of them:
// - It knows whether the keyboard is in use: the last press was a key's, not the pointer's. What
//   an action started by a key brings later (a page opened once an answer came) counts as the
//   keyboard's until the pointer presses again. A control shows its focus ring while it holds
//   the keys and the keyboard is in use (FocusRing), whatever gave them to it.
// - A page declares its first natural control (PageFocus.firstControl). A new page, or a page
//   that shows other content (the player's next question, a form's next step), takes the keys
//   itself; brought by the keyboard, it gives them to its first control as soon as that control
//   can take them, and again whenever it can take them again (its page's load made it inert
//   meanwhile), until a key or the pointer moves on. A first control that takes typed text takes
//   the keys however the page came, so that typing goes there. A page that holds the keys itself
//   gives the next Tab to its first control.
// - A focused control that goes (destroyed, hidden, disabled) leaves the keys with its page:
//   with the keyboard in use its first control takes them. A focused row that leaves its list's
//   cache (the wheel took the list far from it) gives the keys to the list, whose next Tab
//   reaches the first row in view (Backtab the last): the one "row in view" rule, which the
//   focus followers use too.
// - The keys stay where they are while a popup holds them (QuickTypes::popupOf).
// It watches the presses and focus changes of the whole application from its start
// (prepareApplication makes it): the application's one event filter about the keys.
class FocusOwner : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool keyboardInUse READ keyboardInUse NOTIFY keyboardInUseChanged)

public:
    // The application's one owner; made on the first call, once the application object stands.
    static FocusOwner *instance();
    ~FocusOwner() override;

    // Whether the last press was a key's.
    bool keyboardInUse() const { return m_keyboardInUse; }
    // Whether the last Tab went backwards (Backtab, Shift+Tab).
    Q_INVOKABLE bool isBacktab() const { return m_backtab; }
    // Whether the last key pressed is one that moves the keys (Tab, an arrow, Home, End, a page
    // key), not one that acts or closes (Enter, Escape, a letter).
    Q_INVOKABLE bool lastKeyMoves() const { return m_lastKeyMoves; }
    // Whether `item` showed its ring as the key being delivered now came: it holds the keys and
    // the keyboard was in use before that key.
    bool showedRingAsKeyCame(const QQuickItem *item) const;

    // A route's page is shown (`isNew`: pushed now, else shown again). It takes the keys (its
    // own focused part takes them); a new page gives them on to its first control by the rule
    // above. The keys stay where they are while a sheet or a dialog holds them.
    Q_INVOKABLE void routeShown(QQuickItem *page, bool isNew);

    // `page` shows other content (the player's next question, a form's next step): it takes the
    // keys itself and gives them on to its first control by the rule above.
    Q_INVOKABLE void contentChanged(QQuickItem *page);

    // `item` takes the keys (a page, a part of it that holds them a moment), unless a popup that
    // it does not lie in holds them.
    Q_INVOKABLE void give(QQuickItem *item);

    // An AppMenu has opened: opened by the keyboard, its first entry that can be chosen is the
    // current one and holds the keys.
    Q_INVOKABLE void menuOpened(QObject *menu);

    // The "row in view" rule of a scrolling area (a list, a flickable): the control of the first
    // row whose start is in view (the row cut by the edge when none) that Tab reaches first, or
    // of the last row in view that Backtab reaches first; null when no row in view holds one.
    Q_INVOKABLE QQuickItem *stopInView(QQuickItem *area, bool backwards) const;
    // Whether some of `row` (a child of `area`'s content) lies in `area`'s view.
    Q_INVOKABLE static bool partlyInView(QQuickItem *area, QQuickItem *row);

    // The item that held the keys as they went into `popup` (the control that opened it), while
    // it stands; null otherwise.
    QQuickItem *openerOf(const QObject *popup) const;

    // Called by PageFocus when a page's first control may have become usable.
    void firstControlChanged(QQuickItem *page);

    // Forgets the keyboard's use and the page that waited for its first control, as at the
    // application's start (a test starts each case from there).
    void startAfresh();

signals:
    void keyboardInUseChanged();
    // A key has reached a window and is about to be delivered to its focused item.
    void keyComing(int key);
    // The same, for an arrow key.
    void arrowComing();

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
    void keyPressed(QQuickWindow *window, const QKeyEvent *key, bool *taken);
    // Whether `page` waits for its first control however it came (that control takes text).
    static bool waitsAlways(const QQuickItem *page);
    // Where the keys go for `page`'s first control, when it can take them: the control, or for a
    // list its row in view.
    QQuickItem *firstStopOf(const QQuickItem *page) const;
    // Gives the waiting page's first control the keys, when it can take them.
    void giveFirstControl();
    // The keys were dropped by `chain`'s first item (gone, hidden or disabled).
    void dropped(const QList<QPointer<QQuickItem>> &chain);
    // Tab or Backtab reached `focused`, which keeps the keys for its parts (a page, a list):
    // whether it gave them on.
    bool tabFromKeeper(QQuickItem *focused, bool backwards);

    bool m_keyboardInUse = false;
    // The keyboard's use before the key being delivered now.
    bool m_keyboardInUseBeforeKey = false;
    bool m_backtab = false;
    bool m_lastKeyMoves = false;
    // The page whose first control takes the keys whenever it can, until a key or the pointer
    // moves on.
    QPointer<QQuickItem> m_waitingPage;
    // The item that holds the keys and the items above it, the item first.
    QList<QPointer<QQuickItem>> m_chain;
    // The same, before the last change; checked once the event loop turns.
    QList<QPointer<QQuickItem>> m_droppedChain;
    QPointer<QQuickItem> m_droppedOn;
    bool m_dropCheckQueued = false;
    // The popups the keys went into, each with the item that held them before.
    QList<std::pair<QPointer<QObject>, QPointer<QQuickItem>>> m_openers;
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
