#pragma once

#include "core/controllers/base_controller.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_host.h"

#include <QCoro/QCoroTask>

class QuestionScreenService;

// Base of the controllers of the screens that show question cards outside a session (a list's
// questions, the notes, the keyword search): each stores through its own service that the
// tap-and-hold hint was seen. Its cards tell it (QuestionCardHost) when a question leaves it.
class QuestionScreenController : public BaseController, public QuestionCardHost
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Base class")

public:
    // Waits for the service to store "isGestureAlreadySeen", then sets
    // appConstants().isHandGestureSeen(). A store error reaches the caller; the flag stays unset.
    QCoro::Task<void> setGestureAlreadySeenToTrue();

protected:
    explicit QuestionScreenController(QuestionScreenService *service, QObject *parent = nullptr);

private:
    QuestionScreenService *const m_screenService;
};
