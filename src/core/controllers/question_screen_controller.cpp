/*
 * Implements the shared base of the question-card screens: the hint flag is stored through the
 * screen's service before the app-wide flag is set, and card inputs are trimmed copies of the
 * questions.
 */
#include "core/controllers/question_screen_controller.h"

#include "core/constants/app_constants.h"
#include "core/services/question_screen_service.h"

QuestionScreenController::QuestionScreenController(QuestionScreenService *service, QObject *parent)
    : BaseController(parent), m_screenService(service)
{
}

QCoro::Task<void> QuestionScreenController::setGestureAlreadySeenToTrue()
{
    co_await m_screenService->setGestureAlreadySeenToTrue();
    appConstants().setIsHandGestureSeen(true);
}

QList<QuestionModel> QuestionScreenController::cardInputs(QList<QuestionModel> questions)
{
    // The list arrives by value, so the caller's questions keep their untrimmed texts.
    for (QuestionModel &question : questions)
        question = question.withTrimmedTexts();
    return questions;
}
