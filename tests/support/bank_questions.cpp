#include "support/bank_questions.h"

#include "backend/data/question_bank.h"

QList<qint64> testsupport::cardQuestionIds(int count)
{
    QList<qint64> ids;
    for (const BankQuestion &question : QuestionBank::instance().questions) {
        if (ids.size() == count)
            break;
        if (!question.isTextPage())
            ids.append(question.id);
    }
    return ids;
}
