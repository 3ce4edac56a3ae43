#pragma once

#include <QCoro/QCoroTask>
#include <QList>

// What a screen that shows question cards offers them: each drops the questions that no
// longer belong to the screen after a card's action. The list-questions, notes and search
// controllers implement the one that concerns them; the card calls only the one that its host
// flags name (`listId`, `fromMyNotes`, `fromSearch`).
class QuestionCardHost
{
public:
    virtual ~QuestionCardHost() = default;

    // Search: drops the question from the results.
    virtual QCoro::Task<void> updateQuestionsLocally(qint64 questionId);
    // Notes screen: drops the question from the questions with a note.
    virtual QCoro::Task<void> updateQuestionsWithNotesLocally(qint64 questionId);
    // List questions: keeps only the questions whose ids are given.
    virtual QCoro::Task<void> updateListQuestionsLocally(QList<qint64> questionIds);
};
