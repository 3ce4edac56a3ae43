#include "features/new_session/views/session_question.h"

using namespace Qt::StringLiterals;

namespace sessionquestion {

QString questionType(const QString &type)
{
    if (type == u"ChoixSimple"_s)
        return u"QCS"_s;
    if (type == u"ChoixMultiple"_s)
        return u"QCM"_s;
    if (type == textPageType)
        return textPageType;
    return u"N/A"_s;
}

bool isTextPage(const QuestionModel &q)
{
    return questionType(q.type()) == textPageType;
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
