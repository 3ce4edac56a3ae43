/*
 * Drives the favourite-lists sheet and the new-list editor. The Q_INVOKABLE entries start
 * coroutines and return without waiting for them. Loading runs the tools' lists request through
 * loadShowingErrors. A toggle adds or removes the card's question depending on whether the tapped
 * list already holds it, sends this through cardrequests::sendListToggle, and marks that row busy
 * on the sheet's flags. The host hears of list changes from sheetClosed, or from the request
 * itself when it lands after the sheet closed.
 */
#include "core/ui/widgets/question_expansion_tile/controllers/favorite_lists_sheet_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_host.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_requests.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_state.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_tools.h"

#include <algorithm>

// Starts the reload without waiting for it, so the QML call returns at once.
void FavoriteListsSheetState::loadLists()
{
    reloadLists();
}

QCoro::Task<void> FavoriteListsSheetState::reloadLists()
{
    QuestionTools *const tools = this->tools();
    // Without tools there is nothing to load, and the sheet stays as it is.
    if (!tools)
        co_return;
    QCoro::Task<void> load = loadShowingErrors(tools->getLists());
    co_await std::move(load);
}

void FavoriteListsSheetState::toggleList(int index)
{
    changeList(index);
}

QCoro::Task<void> FavoriteListsSheetState::changeList(int index)
{
    BottomSheetFlags *const sheet = m_flags;
    // A tap is dropped while canRequest refuses the sheet, or when the index is outside the tools'
    // current lists: with three lists, only 0 to 2 pass.
    if (!canRequest(sheet) || index < 0 || index >= tools()->lists().size())
        co_return;
    // A copy of the list, so the request keeps this list's id and name even if the tools' lists
    // change meanwhile.
    const ListModel list = tools()->lists().at(index);
    // A list that already holds the question makes this tap a removal; otherwise it is an
    // addition.
    const bool remove = list.questions().contains(m_card->question().id());
    // Its busy row clears even when the card went meanwhile.
    QCoro::Task<void> request = cardrequests::sendListToggle(tools(), m_card->landing(),
                                                             QPointer<BottomSheetFlags>(sheet), list, remove);
    QCoro::Task<void> action = runAction(sheet, std::move(request))
                                   .busy([sheet, index](bool busy) {
                                       sheet->setBusy(busy);
                                       // busyIndex marks only the tapped row; -1 clears it when
                                       // the action ends.
                                       sheet->setBusyIndex(busy ? index : -1);
                                   })
                                   .onFailure([sheet](const Failure &failure) {
                                       toastWhileOpen(sheet, failure, ToastGravity::Bottom);
                                   })
                                   .start();
    co_await std::move(action);
}

void FavoriteListsSheetState::sheetClosed()
{
    // A sheet whose card has gone tells no host.
    if (!m_card)
        return;
    if (QuestionCardHost *host = m_card->landing().cardHost())
        host->listsChanged(m_card->question().id());
}

bool FavoriteListsSheetState::holdsList(const QVariant &listQuestions) const
{
    if (!m_card)
        return false;
    const qint64 id = m_card->question().id();
    // A value that is not a list converts to an empty list, so it gives false, as does a list
    // without entries.
    const QVariantList ids = listQuestions.toList();
    return std::any_of(ids.cbegin(), ids.cend(), [id](const QVariant &held) { return held.toLongLong() == id; });
}

// --- A new list ------------------------------------------------------------------------------

void NewListSheetState::createList(const QString &name)
{
    newList(name);
}

QCoro::Task<void> NewListSheetState::newList(QString name)
{
    // The landing goes unused, since a new list changes no card record; the lambda only sends the
    // typed name.
    return submitText(std::move(name),
                      [](QPointer<QuestionTools> tools, CardLanding, QString sent) -> QCoro::Task<void> {
                          co_await tools->createNewList(sent);
                      });
}
