#include "features/new_session/views/session_question.h"

#include "core/ui/widgets/question_expansion_tile/controllers/custom_answers_sheet_state.h"

using namespace Qt::StringLiterals;

namespace sessionquestion {

QString questionType(const QString &type)
{
    return type == textPageType ? textPageType : CustomAnswersSheetState::questionTypeLabel(type);
}

bool isTextPage(const QuestionModel &q)
{
    return q.type() == textPageType;
}

QString effectiveKey(const QuestionModel &q)
{
    return q.customAnswers().isEmpty() ? q.correctAnswers() : q.customAnswers();
}

QString effectiveTypeLabel(const QuestionModel &q)
{
    return questionType(q.customAnswers().isEmpty() ? q.type() : q.customType());
}

}  // namespace sessionquestion
