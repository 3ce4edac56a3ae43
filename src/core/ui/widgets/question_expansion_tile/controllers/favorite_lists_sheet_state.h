#pragma once

#include "core/ui/widgets/question_expansion_tile/controllers/card_sheet_state.h"

#include <QVariant>

// The favourite-lists sheet: the lists of the card's question tools, loaded afresh as the sheet
// opens; a tap on a row puts the card's question into that list or takes it out. The host hears
// of the lists when the sheet closes (of a change that lands later, at once).
class FavoriteListsSheetState : public CardSheetState
{
    Q_OBJECT
    QML_ELEMENT

public:
    using CardSheetState::CardSheetState;

    Q_INVOKABLE void loadLists();
    Q_INVOKABLE void toggleList(int index);
    Q_INVOKABLE void sheetClosed();
    // Whether a list holds the question, from the list's question ids (a list row's
    // `questions`, which changes when the list changes in place).
    Q_INVOKABLE bool holdsList(const QVariant &listQuestions) const;

    QCoro::Task<void> reloadLists();
    QCoro::Task<void> changeList(int index);

protected:
    void loadOnOpening() override { loadLists(); }
};

// A new favourite list; it then shows as the last row of the lists sheet.
class NewListSheetState : public TextSheetState
{
    Q_OBJECT
    QML_ELEMENT

public:
    using TextSheetState::TextSheetState;

    Q_INVOKABLE void createList(const QString &name);
    QCoro::Task<void> newList(QString name);
};
