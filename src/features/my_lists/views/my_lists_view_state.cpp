/*
 * Drives the lists screen and its row sheets from a MyListsController. setController follows the
 * controller's lists rows, so a change made from any screen emits changed. The ListScreenState
 * base runs the load through loadStep, canLoad, isListLoading and isListEmpty. Row actions open
 * overlays that receive this state as "viewState", and the sheets call back createList, renameList
 * or deleteList with their BottomSheetFlags. The name and server error fields are shared by the
 * create and rename sheets: clearErrors resets them before a name sheet opens and after it closes.
 * Requests run as actions owned by the sheet, and the sheet's busy flag blocks a second tap.
 */
#include "features/my_lists/views/my_lists_view_state.h"

#include "core/controllers/follow_controller_rows.h"
#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/models/favourite_lists_model.h"
#include "core/models/list_model.h"
#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/toast_service.h"
#include "core/utils/trim_text_field_utility.h"
#include "features/my_lists/controllers/my_lists_controller.h"
#include "features/my_lists/my_lists_routes.h"

using namespace Qt::StringLiterals;

namespace {

// Every overlay path is this folder plus the sheet's file name.
const QString sheetFolder = u"qrc:/Kavro/Features/MyLists/widgets/"_s;
// Shown through errorLine when the trimmed name is empty.
const QString requiredField = u"* Champ obligatoire"_s;

}  // namespace

MyListsViewState::MyListsViewState(QObject *parent) : ListScreenState(parent) {}

void MyListsViewState::setController(MyListsController *controller)
{
    // The lists are the store's, which other screens load and change too (a card's lists sheet
    // under a list's questions): the content follows them, whoever changed them.
    if (followControllerAndRows(this, m_controller, controller, &MyListsController::lists))
        emit changed();
}

bool MyListsViewState::isListLoading() const
{
    // With no controller the screen is not loading; otherwise it shows the controller's busy flag,
    // whichever call raised it.
    return m_controller && m_controller->isBusy();
}

bool MyListsViewState::isListEmpty() const
{
    // With no controller the screen counts as empty, so the empty state shows rather than stale
    // rows.
    return !m_controller || m_controller->lists()->isEmpty();
}

ListScreenState::LoadStep MyListsViewState::loadStep()
{
    // The lambda captures this and reads m_controller when the step runs, not when it is built, so
    // it asks the controller current at that moment.
    return [this] { return m_controller->getLists(); };
}

void MyListsViewState::openList(const QVariant &list)
{
    // A value that is not a ListModel, such as undefined from QML, opens nothing.
    if (!list.canConvert<ListModel>())
        return;
    // What is changed there changes the lists store, which this screen shows.
    m_route.navigation()->pushNamed(MyListsRoutes::listQuestions, {{u"list"_s, list}});
}

void MyListsViewState::openCreateSheet()
{
    // Cleared first so a new sheet never shows the error line left by the previous one.
    clearErrors();
    m_route.navigation()->openOverlay(sheetFolder + u"ListNameSheet.qml"_s,
                                      {{u"viewState"_s, QVariant::fromValue(this)}});
}

void MyListsViewState::openRenameSheet(const QVariant &list)
{
    if (!list.canConvert<ListModel>())
        return;
    clearErrors();
    const ListModel model = list.value<ListModel>();
    // renamedListId and initialName put the shared name sheet in rename mode; the create sheet
    // gets neither.
    m_route.navigation()->openOverlay(sheetFolder + u"ListNameSheet.qml"_s, {{u"viewState"_s, QVariant::fromValue(this)},
                                                                             {u"renamedListId"_s, model.id()},
                                                                             {u"initialName"_s, model.name()}});
}

void MyListsViewState::openDeleteSheet(const QVariant &list)
{
    if (!list.canConvert<ListModel>())
        return;
    // Only the id travels, and the delete sheet hands it back to deleteList.
    m_route.navigation()->openOverlay(sheetFolder + u"DeleteListSheet.qml"_s,
                                      {{u"viewState"_s, QVariant::fromValue(this)},
                                       {u"listId"_s, list.value<ListModel>().id()}});
}

void MyListsViewState::openModeSheet(const QVariant &list)
{
    // A list without questions opens no mode sheet; QML uses the same test to offer the entry.
    if (!canStartSession(list))
        return;
    // The sheet gets the controller, not this state, so the session request goes straight to
    // MyListsController.
    m_route.navigation()->openOverlay(sheetFolder + u"SessionModeSheet.qml"_s,
                                      {{u"listsController"_s, QVariant::fromValue(m_controller.data())},
                                       {u"listId"_s, list.value<ListModel>().id()}});
}

bool MyListsViewState::canStartSession(const QVariant &list)
{
    return list.canConvert<ListModel>() && !list.value<ListModel>().questions().isEmpty();
}

void MyListsViewState::clearErrors()
{
    m_showNameError = false;
    m_nameErrorText.clear();
    m_showServerError = false;
    m_serverErrorText.clear();
    // One signal covers all four fields, because every property notifies through changed.
    emit changed();
}

void MyListsViewState::nameSheetClosed()
{
    clearErrors();
}

QString MyListsViewState::checkedName(QObject *field)
{
    // The field is trimmed in place, so the user sees the text that is checked.
    if (field)
        trimTextFieldUtility(field);
    // Clearing first drops a previous server error when the user submits again; for example, a
    // name of only spaces trims to empty and shows requiredField instead.
    clearErrors();
    // A null field reads as an empty name and so fails the check.
    const QString name = field ? field->property("text").toString() : QString();
    if (name.isEmpty()) {
        m_showNameError = true;
        m_nameErrorText = requiredField;
        emit changed();
    }
    return name;
}

void MyListsViewState::createList(BottomSheetFlags *sheet, QObject *field)
{
    // A closed sheet, or one whose request is still running, ignores the tap, so a double tap
    // sends one request.
    if (!::isOpen(sheet) || sheet->isBusy())
        return;
    const QString name = checkedName(field);
    if (!name.isEmpty())
        sendName(sheet, name, 0, false);
}

void MyListsViewState::renameList(BottomSheetFlags *sheet, QObject *field, qint64 listId)
{
    if (!::isOpen(sheet) || sheet->isBusy())
        return;
    const QString name = checkedName(field);
    if (!name.isEmpty())
        sendName(sheet, name, listId, true);
}

void MyListsViewState::sendName(BottomSheetFlags *sheet, QString name, qint64 listId, bool rename)
{
    if (!m_controller)
        return;
    // rename picks renameList with listId; a create passes listId 0, which is not used.
    QCoro::Task<std::optional<ListModel>> send = rename ? m_controller->renameList(listId, name)
                                                        : m_controller->createNewList(name);
    // The action is the sheet's: its busy flag drops even when the screen went meanwhile.
    runAction(sheet, m_route.navigation()->sentFromOverlay(sheet->overlayId(), std::move(send)))
        .busy(&BottomSheetFlags::setBusy)
        .onSuccess(whileAlive(this,
                              [this, sheet](const std::optional<ListModel> &) {
                                  // The sheet closes only while both it and this screen's route
                                  // are still open; otherwise the store has changed and nothing on
                                  // screen moves.
                                  if (::isOpen(sheet) && m_route.isOpen())
                                      sheet->requestClose();
                              }))
        .onFailure(whileAlive(this,
                              [this, sheet](const Failure &failure) {
                                  // A failure that arrives after the sheet closed is dropped.
                                  // Otherwise the server message takes over errorLine, because
                                  // showServerError wins over the name error.
                                  if (!::isOpen(sheet))
                                      return;
                                  m_showServerError = true;
                                  m_serverErrorText = failure.message;
                                  emit changed();
                              }))
        .start();
}

void MyListsViewState::deleteList(BottomSheetFlags *sheet, qint64 listId)
{
    // Same gate as for the name sheets: closed or busy sheets send nothing.
    if (!::isOpen(sheet) || sheet->isBusy())
        return;
    sendDelete(sheet, listId);
}

void MyListsViewState::sendDelete(BottomSheetFlags *sheet, qint64 listId)
{
    if (!m_controller)
        return;
    runAction(sheet, m_controller->deleteList(listId))
        .busy(&BottomSheetFlags::setBusy)
        .onSuccess(whileAlive(this,
                              [this, sheet](bool) {
                                  // Closing the sheet and showing the toast both need the sheet
                                  // and the route still open.
                                  if (::isOpen(sheet) && m_route.isOpen()) {
                                      sheet->requestClose();
                                      showToast(u"Liste supprimée avec succès"_s, ToastGravity::Bottom);
                                  }
                              }))
        .onFailure([sheet](const Failure &failure) { closeWithToast(sheet, failure); })
        .start();
}
