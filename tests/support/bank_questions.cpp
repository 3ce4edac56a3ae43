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

std::shared_ptr<const QuestionBank> testsupport::repeatedSampleBank(int copies)
{
    const QuestionBank &sample = QuestionBank::instance();
    QList<BankQuestion> questions;
    questions.reserve(sample.questions.size() * copies);
    for (qint64 copy = 0; copy < copies; ++copy) {
        for (BankQuestion question : sample.questions) {
            question.id += copy * 1000000;
            if (question.casCliniqueId)
                *question.casCliniqueId += copy * 1000000;
            questions.append(question);
        }
    }
    return std::make_shared<const QuestionBank>(sample.modules, sample.sources, sample.years, std::move(questions));
}
