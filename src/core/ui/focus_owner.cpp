#include "core/ui/focus_owner.h"

#include "core/ui/keyboard_focus.h"
#include "core/ui/quick_types.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QKeyEvent>
#include <QQuickWindow>
#include <QtQml/qqml.h>
#include <algorithm>
#include <utility>

namespace {

namespace names = QuickTypes::names;

QQuickItem *contentItemOf(const QQuickItem *area)
{
    return area->property(names::contentItem).value<QQuickItem *>();
}

bool isHorizontal(const QQuickItem *area)
{
    return QuickTypes::isList(area) && area->property(names::orientation).toInt() == Qt::Horizontal;
}

// Where `row` (a child of `area`'s content) starts and ends along the area, from its top (or
// left) edge as the area shows it.
std::pair<qreal, qreal> spanInView(const QQuickItem *area, const QQuickItem *row)
{
    const QRectF box = row->mapRectToItem(area, QRectF(0, 0, row->width(), row->height()));
    return isHorizontal(area) ? std::pair{box.left(), box.right()} : std::pair{box.top(), box.bottom()};
}

qreal lengthOf(const QQuickItem *area)
{
    return isHorizontal(area) ? area->width() : area->height();
}

// The stop of `row` that Tab reaches first, or Backtab when `backwards`; null when none lies in it.
QQuickItem *stopOf(QQuickItem *row, bool backwards)
{
    QQuickItem *stop = row->nextItemInFocusChain(true);
    if (!stop || !row->isAncestorOf(stop))
        return nullptr;
    if (!backwards)
        return stop;
    for (QQuickItem *next = stop->nextItemInFocusChain(true); next && next != stop && row->isAncestorOf(next);
         next = next->nextItemInFocusChain(true))
        stop = next;
    return stop;
}

bool isArrow(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

bool movesTheKeys(int key)
{
    return isArrow(key) || key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Home || key == Qt::Key_End
           || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

bool isPress(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::TouchBegin
           || type == QEvent::TabletPress;
}

// Whether a popup that `item` does not lie in holds the keys of its window.
bool heldByAnotherPopup(const QQuickItem *item)
{
    const QObject *holder = QuickTypes::popupOf(item->window()->activeFocusItem());
    return holder && holder != QuickTypes::popupOf(item);
}

}  // namespace

FocusOwner *FocusOwner::instance()
{
    static FocusOwner owner;
    return &owner;
}

FocusOwner *FocusOwnerForeign::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(FocusOwner::instance(), QJSEngine::CppOwnership);
    return FocusOwner::instance();
}

FocusOwner::FocusOwner()
{
    QCoreApplication::instance()->installEventFilter(this);
}

FocusOwner::~FocusOwner()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void FocusOwner::setKeyboardInUse(bool inUse)
{
    if (m_keyboardInUse == inUse)
        return;
    m_keyboardInUse = inUse;
    emit keyboardInUseChanged();
}

void FocusOwner::startAfresh()
{
    m_waitingPage = nullptr;
    m_backtab = false;
    m_lastKeyMoves = false;
    m_keyboardInUseBeforeKey = false;
    setKeyboardInUse(false);
}

bool FocusOwner::showedRingAsKeyCame(const QQuickItem *item) const
{
    return item && item->hasActiveFocus() && item->window() && item->window()->activeFocusItem() == item
           && m_keyboardInUseBeforeKey;
}

void FocusOwner::watchWindow(QQuickWindow *window)
{
    if (window)
        connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusOwner::activeFocusMoved,
                Qt::UniqueConnection);
}

bool FocusOwner::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (const auto *item = qobject_cast<QQuickItem *>(watched))
            watchWindow(item->window());
        return false;
    }
    if (!watched->isWindowType())
        return false;
    if (event->type() == QEvent::KeyPress) {
        bool taken = false;
        keyPressed(qobject_cast<QQuickWindow *>(watched), static_cast<QKeyEvent *>(event), &taken);
        return taken;
    }
    if (isPress(event->type())) {
        setKeyboardInUse(false);
        m_waitingPage = nullptr;
    }
    return false;
}

void FocusOwner::keyPressed(QQuickWindow *window, const QKeyEvent *key, bool *taken)
{
    watchWindow(window);
    m_keyboardInUseBeforeKey = m_keyboardInUse;
    m_lastKeyMoves = movesTheKeys(key->key());
    setKeyboardInUse(true);
    // A key moves on from what a page brought: its first control no longer waits.
    m_waitingPage = nullptr;
    emit keyComing(key->key());
    if (isArrow(key->key()))
        emit arrowComing();
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (!tab || (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier)
        return;
    m_backtab = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    *taken = window && tabFromKeeper(window->activeFocusItem(), m_backtab);
}

bool FocusOwner::partlyInView(QQuickItem *area, QQuickItem *row)
{
    if (!area || !row)
        return false;
    const auto [start, end] = spanInView(area, row);
    return end > 0 && start < lengthOf(area);
}

QQuickItem *FocusOwner::stopInView(QQuickItem *area, bool backwards) const
{
    QQuickItem *content = area ? contentItemOf(area) : nullptr;
    if (!content)
        return nullptr;
    // The rows at least partly in view that hold a stop, from the top.
    QList<QQuickItem *> rows;
    const QList<QQuickItem *> children = content->childItems();
    for (QQuickItem *row : children) {
        if (row->isVisible() && row->width() > 0 && row->height() > 0 && partlyInView(area, row) && stopOf(row, false))
            rows.append(row);
    }
    if (rows.isEmpty())
        return nullptr;
    std::sort(rows.begin(), rows.end(), [area](const QQuickItem *a, const QQuickItem *b) {
        return spanInView(area, a).first < spanInView(area, b).first;
    });
    if (backwards)
        return stopOf(rows.last(), true);
    // The first row whose start is in view; the row cut by the edge when none.
    const auto whole = std::find_if(rows.begin(), rows.end(),
                                    [area](const QQuickItem *row) { return spanInView(area, row).first >= -0.5; });
    return stopOf(whole != rows.end() ? *whole : rows.first(), false);
}

bool FocusOwner::tabFromKeeper(QQuickItem *focused, bool backwards)
{
    if (!focused)
        return false;
    if (QuickTypes::isList(focused)) {
        QQuickItem *stop = stopInView(focused, backwards);
        if (!stop)
            return false;
        KeyboardFocus::showRing(stop);
        return true;
    }
    if (backwards)
        return false;
    QQuickItem *first = firstStopOf(focused);
    if (!first)
        return false;
    KeyboardFocus::showRing(first);
    return true;
}

bool FocusOwner::waitsAlways(const QQuickItem *page)
{
    const PageFocus *declared = PageFocus::of(page);
    return declared && QuickTypes::takesText(declared->firstControl());
}

void FocusOwner::routeShown(QQuickItem *page, bool isNew)
{
    m_waitingPage = nullptr;
    if (!page || !page->window())
        return;
    // A sheet or a dialog keeps the keys; a menu closes as its entry (which brought the page) is
    // chosen.
    const QObject *holder = QuickTypes::popupOf(page->window()->activeFocusItem());
    if (holder && !QuickTypes::isMenu(holder))
        return;
    watchWindow(page->window());
    page->forceActiveFocus(Qt::OtherFocusReason);
    // A page shown again gives the keys back to the part of it that held them; one that held
    // them itself gives them on as a new page does.
    const bool holdsThemItself = page->window()->activeFocusItem() == page;
    if (!PageFocus::of(page) || !(waitsAlways(page) || ((isNew || holdsThemItself) && m_keyboardInUse)))
        return;
    m_waitingPage = page;
    giveFirstControl();
}

void FocusOwner::contentChanged(QQuickItem *page)
{
    m_waitingPage = nullptr;
    if (!page)
        return;
    // The page itself, not the part of it that held the keys (a control of the content gone by).
    KeyboardFocus::takeByClick(page);
    if (!m_keyboardInUse && !waitsAlways(page))
        return;
    m_waitingPage = page;
    giveFirstControl();
}

void FocusOwner::give(QQuickItem *item)
{
    if (!item || !item->window() || heldByAnotherPopup(item))
        return;
    watchWindow(item->window());
    item->forceActiveFocus(m_keyboardInUse ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

QQuickItem *FocusOwner::openerOf(const QObject *popup) const
{
    for (const auto &[entered, opener] : m_openers) {
        if (entered && entered == popup)
            return opener;
    }
    return nullptr;
}

void FocusOwner::firstControlChanged(QQuickItem *page)
{
    if (page && page == m_waitingPage)
        giveFirstControl();
}

QQuickItem *FocusOwner::firstStopOf(const QQuickItem *page) const
{
    const PageFocus *declared = PageFocus::of(page);
    QQuickItem *first = declared ? declared->usableFirstControl() : nullptr;
    if (!QuickTypes::isList(first))
        return first;
    // A list whose rows are not made yet takes the keys itself, and gives them to its current row.
    QQuickItem *row = stopInView(first, false);
    return row ? row : first;
}

void FocusOwner::giveFirstControl()
{
    QQuickItem *first = firstStopOf(m_waitingPage);
    // The page keeps waiting until a key or the pointer moves on: its first control takes the
    // keys again when it can take them again (a field that its page's load made inert meanwhile).
    // A sheet or a dialog that holds the keys keeps them.
    if (first && !QuickTypes::popupOf(first->window()->activeFocusItem()))
        give(first);
}

void FocusOwner::menuOpened(QObject *menu)
{
    if (!m_keyboardInUse || !menu)
        return;
    const int count = menu->property(names::count).toInt();
    for (int index = 0; index < count; ++index) {
        QQuickItem *entry = nullptr;
        QMetaObject::invokeMethod(menu, names::itemAt, Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, index));
        if (entry && entry->isVisible() && entry->isEnabled()) {
            menu->setProperty(names::currentIndex, index);
            give(entry);
            return;
        }
    }
}

void FocusOwner::activeFocusMoved()
{
    auto *window = qobject_cast<QQuickWindow *>(sender());
    if (!window)
        return;
    QQuickItem *now = window->activeFocusItem();
    QList<QPointer<QQuickItem>> chain;
    for (QQuickItem *item = now; item; item = item->parentItem())
        chain.append(item);
    // The keys went up to an item above the one that held them: that one may have gone, which
    // is known once the event loop turns (an item being destroyed gives its keys up first).
    const bool wentUp = now && !m_chain.isEmpty() && m_chain.first() != now
                        && std::any_of(m_chain.cbegin(), m_chain.cend(),
                                       [now](const auto &item) { return item == now; });
    if (wentUp) {
        m_droppedChain = m_chain;
        m_droppedOn = now;
        if (!m_dropCheckQueued) {
            m_dropCheckQueued = true;
            QMetaObject::invokeMethod(this, &FocusOwner::checkDropped, Qt::QueuedConnection);
        }
    }
    // The keys went into a popup from outside it: what held them opened it.
    QObject *popup = QuickTypes::popupOf(now);
    QQuickItem *before = m_chain.isEmpty() ? nullptr : m_chain.first().data();
    if (popup && before && QuickTypes::popupOf(before) != popup) {
        m_openers.removeIf([popup](const auto &entry) { return !entry.first || entry.first == popup; });
        m_openers.append({popup, before});
    }
    m_chain = chain;

    // The list whose row holds the keys now, and that row.
    QQuickItem *list = nullptr;
    QQuickItem *row = nullptr;
    for (qsizetype i = 2; i < chain.size() && !list; ++i) {
        if (QuickTypes::isList(chain[i]) && chain[i - 1] == contentItemOf(chain[i])) {
            list = chain[i];
            row = chain[i - 2];
        }
    }
    if (list != m_list) {
        if (m_list)
            disconnect(m_list, nullptr, this, nullptr);
        m_list = list;
        if (list) {
            const int listMoved = metaObject()->indexOfSlot("listMoved()");
            for (const char *signal : {names::contentYChanged, names::contentXChanged}) {
                const int index = list->metaObject()->indexOfSignal(QByteArray(signal).append("()"));
                if (index >= 0)
                    connect(list, list->metaObject()->method(index), this, metaObject()->method(listMoved));
            }
        }
    }
    m_row = row;
}

void FocusOwner::listMoved()
{
    QQuickItem *list = m_list;
    QQuickItem *row = m_row;
    if (!list || !row || !list->window()
        || !std::any_of(m_chain.cbegin(), m_chain.cend(), [row](const auto &item) { return item == row; }))
        return;
    // The list builds its rows this far out of view, and lets the others go.
    const qreal buffer = std::max(0.0, list->property(names::cacheBuffer).toReal());
    const auto [start, end] = spanInView(list, row);
    if (end >= -buffer && start <= lengthOf(list) + buffer)
        return;
    m_row = nullptr;
    KeyboardFocus::takeByClick(list);
}

void FocusOwner::checkDropped()
{
    m_dropCheckQueued = false;
    const QList<QPointer<QQuickItem>> chain = std::exchange(m_droppedChain, {});
    QQuickItem *now = std::exchange(m_droppedOn, nullptr);
    if (chain.isEmpty() || !now || !now->window() || now->window()->activeFocusItem() != now)
        return;
    const QQuickItem *before = chain.first();
    if (before && before->window() && before->isVisible() && before->isEnabled())
        return;
    dropped(chain);
}

void FocusOwner::dropped(const QList<QPointer<QQuickItem>> &chain)
{
    // A row that went from its list (destroyed, or laid aside for another model row) leaves the
    // keys with the list.
    for (qsizetype i = 2; i < chain.size(); ++i) {
        QQuickItem *list = chain[i];
        if (!QuickTypes::isList(list))
            continue;
        const QQuickItem *content = contentItemOf(list);
        const QQuickItem *row = chain[i - 2];
        if (chain[i - 1] == content && (!row || !row->isVisible() || row->parentItem() != content)) {
            if (list->isVisible() && list->window())
                KeyboardFocus::takeByClick(list);
            return;
        }
        break;
    }
    // Else its page keeps them: with the keyboard in use, on its first control.
    for (const QPointer<QQuickItem> &item : chain) {
        if (!item || !PageFocus::of(item))
            continue;
        QQuickItem *first = firstStopOf(item);
        if (m_keyboardInUse && first && !QuickTypes::popupOf(first->window()->activeFocusItem()))
            give(first);
        return;
    }
}

PageFocus::PageFocus(QObject *page) : QObject(page) {}

PageFocus *PageFocus::qmlAttachedProperties(QObject *object)
{
    return new PageFocus(object);
}

PageFocus *PageFocus::of(const QQuickItem *page)
{
    return page ? qobject_cast<PageFocus *>(qmlAttachedPropertiesObject<PageFocus>(page, false)) : nullptr;
}

void PageFocus::setFirstControl(QQuickItem *control)
{
    if (m_firstControl == control)
        return;
    if (m_firstControl)
        disconnect(m_firstControl, nullptr, this, nullptr);
    m_firstControl = control;
    if (control) {
        connect(control, &QQuickItem::visibleChanged, this, &PageFocus::changed);
        connect(control, &QQuickItem::enabledChanged, this, &PageFocus::changed);
        connect(control, &QQuickItem::windowChanged, this, &PageFocus::changed);
    }
    emit firstControlChanged();
    changed();
}

QQuickItem *PageFocus::usableFirstControl() const
{
    QQuickItem *control = m_firstControl;
    return control && control->window() && control->isVisible() && control->isEnabled() ? control : nullptr;
}

void PageFocus::changed()
{
    FocusOwner::instance()->firstControlChanged(qobject_cast<QQuickItem *>(parent()));
}
