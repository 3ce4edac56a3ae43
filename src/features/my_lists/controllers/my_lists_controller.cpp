#include "features/my_lists/controllers/my_lists_controller.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/service_locator/locator.h"
#include "features/my_lists/services/my_lists_service.h"

MyListsController::MyListsController(QObject *parent) : MyListsController(locator().get<MyListsService>(), parent) {}

MyListsController::MyListsController(MyListsService *service, QObject *parent)
    : BaseController(parent), m_service(service), m_lists(new FavouriteListsModel(this))
{
}

QCoro::Task<void> MyListsController::getLists()
{
    m_lists->clear();
    changeState(ViewState::busy);
    QList<ListModel> lists;
    try {
        lists = co_await alive(this, m_service->getLists());
    } catch (const Failure &) {
        changeState(ViewState::idle);
        throw;
    }
    m_lists->reset(std::move(lists));
    changeState(ViewState::idle);
}

QCoro::Task<std::optional<ListModel>> MyListsController::createNewList(QString name, int sheetId)
{
    const std::optional<ListModel> list = co_await alive(this, m_service->createNewList(std::move(name), sheetId));
    if (list) {
        m_lists->append(*list);
        notifyListeners();
    }
    co_return list;
}

QCoro::Task<std::optional<ListModel>> MyListsController::renameList(qint64 listId, QString newName, int sheetId)
{
    const std::optional<ListModel> renamed = co_await alive(this, m_service->renameList(listId, newName, sheetId));
    if (renamed) {
        // The held list is shared with the rows: naming it renames their list.
        if (std::optional<ListModel> held = m_lists->find(listId)) {
            held->setName(newName);
            m_lists->refresh();
        }
        notifyListeners();
    }
    co_return renamed;
}

QCoro::Task<bool> MyListsController::deleteList(qint64 listId)
{
    const bool deleted = co_await alive(this, m_service->deleteList(listId));
    if (deleted) {
        m_lists->remove(listId);
        notifyListeners();
    }
    co_return deleted;
}

void MyListsController::updateListsLocally(const QList<ListModel> &lists)
{
    m_lists->reset(lists);
    notifyListeners();
}

QCoro::Task<std::optional<qint64>> MyListsController::startSessionFromList(qint64 listId, QString mode)
{
    co_return co_await m_service->startSessionFromList(listId, std::move(mode));
}
