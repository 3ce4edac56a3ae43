#include "core/ui/focus_owner.h"

#include "core/ui/keyboard_focus.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QJSEngine>
#include <QKeyEvent>
#include <QQuickWindow>
#include <QtQml/qqml.h>
#include <algorithm>
#include <utility>

namespace {

bool isList(const QQuickItem *item)
{
    return item && item->inherits("QQuickItemView");
}

QQuickItem *contentItemOf(const QQuickItem *list)
{
    return list->property("contentItem").value<QQuickItem *>();
}

bool isHorizontal(const QQuickItem *list)
{
    return list->property("orientation").toInt() == Qt::Horizontal;
}

// Where `row` (a child of `list`'s content) starts and ends along the list, from its top (or
// left) edge as the list shows it.
std::pair<qreal, qreal> spanInView(const QQuickItem *list, const QQuickItem *row)
{
    const QRectF box = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
    return isHorizontal(list) ? std::pair{box.left(), box.right()} : std::pair{box.top(), box.bottom()};
}

qreal lengthOf(const QQuickItem *list)
{
    return isHorizontal(list) ? list->width() : list->height();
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

}  // namespace

const QObject *FocusOwner::popupOf(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (item->parent() && item->parent()->inherits("QQuickPopup"))
            return item->parent();
    }
    return nullptr;
}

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

void FocusOwner::watchWindow(QQuickWindow *window)
{
    if (window)
        connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusOwner::activeFocusMoved,
                Qt::UniqueConnection);
}

bool FocusOwner::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (!watched->isWindowType())
            break;
        setKeyboardInUse(true);
        // A key moves on from what a page brought: its first control no longer waits.
        m_waitingPage = nullptr;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier) {
            auto *window = qobject_cast<QQuickWindow *>(watched);
            const bool backwards = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            if (window && tabFromKeeper(window->activeFocusItem(), backwards))
                return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        if (!watched->isWindowType())
            break;
        setKeyboardInUse(false);
        m_waitingPage = nullptr;
        break;
    case QEvent::FocusIn: {
        auto *item = qobject_cast<QQuickItem *>(watched);
        if (!item)
            break;
        watchWindow(item->window());
        // Focus moved by code while the keyboard is in use is the keyboard's: the control shows
        // its ring, as if Tab had brought it.
        if (m_keyboardInUse && static_cast<QFocusEvent *>(event)->reason() == Qt::OtherFocusReason) {
            QFocusEvent keyboards(QEvent::FocusIn, Qt::TabFocusReason);
            QCoreApplication::sendEvent(item, &keyboards);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}

bool FocusOwner::tabFromKeeper(QQuickItem *focused, bool backwards)
{
    if (!focused)
        return false;
    if (isList(focused)) {
        // The rows at least partly in view that hold a stop, from the top.
        QList<QQuickItem *> rows;
        QQuickItem *content = contentItemOf(focused);
        const QList<QQuickItem *> children = content ? content->childItems() : QList<QQuickItem *>();
        for (QQuickItem *row : children) {
            if (!row->isVisible() || row->width() <= 0 || row->height() <= 0)
                continue;
            const auto [start, end] = spanInView(focused, row);
            if (end > 0 && start < lengthOf(focused) && stopOf(row, false))
                rows.append(row);
        }
        if (rows.isEmpty())
            return false;
        std::sort(rows.begin(), rows.end(), [focused](const QQuickItem *a, const QQuickItem *b) {
            return spanInView(focused, a).first < spanInView(focused, b).first;
        });
        // The first row whose start is in view (the row cut by the edge when none); the last
        // one for Backtab.
        QQuickItem *target = rows.last();
        if (!backwards) {
            const auto whole = std::find_if(rows.begin(), rows.end(), [focused](const QQuickItem *row) {
                return spanInView(focused, row).first >= -0.5;
            });
            target = whole != rows.end() ? *whole : rows.first();
        }
        KeyboardFocus::showRing(stopOf(target, backwards));
        return true;
    }
    if (backwards)
        return false;
    const PageFocus *page = PageFocus::of(focused);
    QQuickItem *first = page ? page->usableFirstControl() : nullptr;
    if (!first)
        return false;
    KeyboardFocus::showRing(first);
    return true;
}

void FocusOwner::routeShown(QQuickItem *page, bool isNew)
{
    m_waitingPage = nullptr;
    if (!page || !page->window() || popupOf(page->window()->activeFocusItem()))
        return;
    page->forceActiveFocus(Qt::OtherFocusReason);
    if (!m_keyboardInUse)
        return;
    if (isNew && PageFocus::of(page)) {
        m_waitingPage = page;
        giveFirstControl();
        return;
    }
    QQuickItem *focused = page->window()->activeFocusItem();
    if (focused && focused != page)
        KeyboardFocus::showRing(focused);
}

void FocusOwner::contentChanged(QQuickItem *page)
{
    m_waitingPage = nullptr;
    if (!page)
        return;
    // The page itself, not the part of it that held the keys (a control of the content gone by).
    KeyboardFocus::takeByClick(page);
    if (!m_keyboardInUse)
        return;
    m_waitingPage = page;
    giveFirstControl();
}

void FocusOwner::firstControlChanged(QQuickItem *page)
{
    if (page && page == m_waitingPage)
        giveFirstControl();
}

void FocusOwner::giveFirstControl()
{
    const PageFocus *page = PageFocus::of(m_waitingPage);
    QQuickItem *first = page ? page->usableFirstControl() : nullptr;
    if (!first)
        return;
    // The page keeps waiting until a key or the pointer moves on: its first control takes the
    // keys again when it can take them again (a field that its page's load made inert meanwhile).
    // A sheet or a dialog that holds the keys keeps them.
    if (popupOf(first->window()->activeFocusItem()))
        return;
    KeyboardFocus::showRing(first);
}

void FocusOwner::menuOpened(QObject *menu)
{
    if (!m_keyboardInUse || !menu)
        return;
    const int count = menu->property("count").toInt();
    for (int index = 0; index < count; ++index) {
        QQuickItem *entry = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, index));
        if (entry && entry->isVisible() && entry->isEnabled()) {
            menu->setProperty("currentIndex", index);
            KeyboardFocus::showRing(entry);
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
    m_chain = chain;

    // The list whose row holds the keys now, and that row.
    QQuickItem *list = nullptr;
    QQuickItem *row = nullptr;
    for (qsizetype i = 2; i < chain.size() && !list; ++i) {
        if (isList(chain[i]) && chain[i - 1] == contentItemOf(chain[i])) {
            list = chain[i];
            row = chain[i - 2];
        }
    }
    if (list != m_list) {
        if (m_list)
            disconnect(m_list, nullptr, this, nullptr);
        m_list = list;
        if (list) {
            connect(list, SIGNAL(contentYChanged()), this, SLOT(listMoved()));
            connect(list, SIGNAL(contentXChanged()), this, SLOT(listMoved()));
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
    const qreal buffer = std::max(0.0, list->property("cacheBuffer").toReal());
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
    dropped(chain, now);
}

void FocusOwner::dropped(const QList<QPointer<QQuickItem>> &chain, QQuickItem *now)
{
    Q_UNUSED(now)
    // A row that went from its list (destroyed, or laid aside for another model row) leaves the
    // keys with the list.
    for (qsizetype i = 2; i < chain.size(); ++i) {
        QQuickItem *list = chain[i];
        if (!isList(list))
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
        const PageFocus *page = item ? PageFocus::of(item) : nullptr;
        if (!page)
            continue;
        QQuickItem *first = page->usableFirstControl();
        if (m_keyboardInUse && first && !popupOf(first->window()->activeFocusItem()))
            KeyboardFocus::showRing(first);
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
