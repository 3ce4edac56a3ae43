/*
 * Exposes the lists store's FavouriteListsModel and passes each list action on to the store.
 * Listeners are notified only when an action succeeds. Starting a session goes to the service
 * instead. Only getLists touches the view state, turning it busy and then idle.
 */
#include "features/my_lists/controllers/my_lists_controller.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/service_locator/locator.h"
#include "core/services/favourite_lists_store.h"
#include "features/my_lists/services/my_lists_service.h"

MyListsController::MyListsController(QObject *parent)
    : MyListsController(locator().get<MyListsService>(), locator().get<FavouriteListsStore>(), parent)
{
}

MyListsController::MyListsController(MyListsService *service, FavouriteListsStore *store, QObject *parent)
    : BaseController(parent), m_service(service), m_store(store)
{
}

FavouriteListsModel *MyListsController::lists() const
{
    // The controller holds no lists of its own; this is the store's model, shared with the other
    // screens.
    return m_store->lists();
}

QCoro::Task<void> MyListsController::getLists()
{
    // The store's task is obtained first and awaited only after BusyScope has turned the state
    // busy.
    QCoro::Task<void> load = m_store->getLists();
    // BusyScope calls the lambda with true now and with false when the scope ends, so idle follows
    // even when a Failure propagates.
    const BusyScope busy(this, [this](bool on) { changeState(on ? ViewState::busy : ViewState::idle); });
    co_await alive(this, std::move(load));
}

QCoro::Task<std::optional<ListModel>> MyListsController::createNewList(QString name)
{
    const std::optional<ListModel> list = co_await alive(this, m_store->createNewList(std::move(name)));
    // A failed creation (nullopt) notifies nobody, since the store's lists did not change.
    if (list)
        notifyListeners();
    co_return list;
}

QCoro::Task<std::optional<ListModel>> MyListsController::renameList(qint64 listId, QString newName)
{
    const std::optional<ListModel> renamed = co_await alive(this, m_store->renameList(listId, std::move(newName)));
    // A list that is no longer held gives nullopt, and nothing is raised or notified.
    if (renamed)
        notifyListeners();
    co_return renamed;
}

QCoro::Task<bool> MyListsController::deleteList(qint64 listId)
{
    const bool deleted = co_await alive(this, m_store->deleteList(listId));
    // A deletion that did not happen leaves listeners unnotified.
    if (deleted)
        notifyListeners();
    co_return deleted;
}

QCoro::Task<std::optional<qint64>> MyListsController::startSessionFromList(qint64 listId, QString mode)
{
    co_return co_await m_service->startSessionFromList(listId, std::move(mode));
}
