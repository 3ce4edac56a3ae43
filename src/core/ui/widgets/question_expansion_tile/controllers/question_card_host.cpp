#include "core/ui/widgets/question_expansion_tile/controllers/question_card_host.h"

QCoro::Task<void> QuestionCardHost::updateQuestionsLocally(qint64)
{
    co_return;
}

QCoro::Task<void> QuestionCardHost::updateQuestionsWithNotesLocally(qint64)
{
    co_return;
}

QCoro::Task<void> QuestionCardHost::updateListQuestionsLocally(QList<qint64>)
{
    co_return;
}
