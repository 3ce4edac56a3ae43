#include "lists_test_backend.h"

#include "core/constants/app_constants.h"
#include "backend/local_backend.h"
#include "backend/routes/session_routes.h"
#include "backend/data/question_bank.h"
#include "backend/state/keyword_search_state.h"
#include "backend/state/question_tools_state.h"
#include "backend/state/sample_data.h"
#include "support/bank_questions.h"
#include "support/quick/app_quick_test_setup.h"

namespace {

const QString demoEmail = QString::fromLatin1(sample::demoEmail);

}  // namespace

ListsTestBackend *ListsTestBackend::create(QQmlEngine *, QJSEngine *)
{
    return new ListsTestBackend;
}

qint64 ListsTestBackend::addList(const QString &name, int questionCount) const
{
    return questiontools::addList(AppQuickTestSetup::backend(), demoEmail, name,
                                  testsupport::cardQuestionIds(questionCount));
}

void ListsTestBackend::addNotes(int count) const
{
    for (const qint64 id : testsupport::cardQuestionIds(count))
        sessionroutes::setNote(AppQuickTestSetup::backend(), demoEmail, id, QStringLiteral("Note %1").arg(id));
}

QList<qint64> ListsTestBackend::cardQuestionIds(int count) const
{
    return testsupport::cardQuestionIds(count);
}

QList<qint64> ListsTestBackend::keywordQuestionIds(const QString &keyword, int count) const
{
    QList<qint64> ids;
    for (const BankQuestion *question : KeywordSearchIndex(QuestionBank::instance().questions).matching(keyword)) {
        if (ids.size() == count)
            break;
        ids.append(question->id);
    }
    return ids;
}

void ListsTestBackend::addNote(qint64 questionId, const QString &text) const
{
    sessionroutes::setNote(AppQuickTestSetup::backend(), demoEmail, questionId, text);
}

void ListsTestBackend::hide(qint64 questionId) const
{
    sessionroutes::setHidden(AppQuickTestSetup::backend(), demoEmail, questionId);
}

int ListsTestBackend::listCount() const
{
    return int(questiontools::lists(AppQuickTestSetup::backend(), demoEmail).size());
}

void ListsTestBackend::forgetHandGestureForTheRun() const
{
    appConstants().setIsHandGestureSeen(false);
}
