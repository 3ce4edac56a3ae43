#pragma once

#include "core/models/question_model.h"

#include <QString>

// How the player reads a question of the running session: the type label of its back-end type,
// whether its page is the text of a clinical case, and the answer key it is judged on with that
// key's type (the student's custom answers when set, else the correct ones).
namespace sessionquestion {

// The back-end type of a clinical case's text page, also its label.
inline const QString textPageType = QStringLiteral("TextCasClinique");

// The type label of a back-end type: "QCS", "QCM", "TextCasClinique" or "N/A".
QString questionType(const QString &type);
bool isTextPage(const QuestionModel &q);
QString effectiveKey(const QuestionModel &q);
QString effectiveTypeLabel(const QuestionModel &q);

}  // namespace sessionquestion
