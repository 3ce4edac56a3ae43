#pragma once

#include "core/controllers/base_controller.h"
#include "core/models/question_model.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_host.h"

#include <QCoro/QCoroTask>
#include <QList>

class QuestionScreenService;

// Base of the controllers of the screens that show question cards outside a session (a list's
// questions, the notes, the keyword search): each stores through its own service that the
// tap-and-hold hint was seen. Its cards tell it (QuestionCardHost) what happened to their
// questions; each screen decides which questions leave it.
class QuestionScreenController : public BaseController, public QuestionCardHost
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Base class")
    Q_INTERFACES(QuestionCardHost)

public:
    // Waits for the service to store "isGestureAlreadySeen", then sets
    // appConstants().isHandGestureSeen(). A store error reaches the caller; the flag stays unset.
    QCoro::Task<void> setGestureAlreadySeenToTrue();

protected:
    explicit QuestionScreenController(QuestionScreenService *service, QObject *parent = nullptr);

    // The questions as the cards take them (module, course and text trimmed).
    static QList<QuestionModel> cardInputs(QList<QuestionModel> questions);

private:
    QuestionScreenService *const m_screenService;
};
