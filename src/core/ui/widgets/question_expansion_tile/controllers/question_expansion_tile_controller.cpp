#include "core/ui/widgets/question_expansion_tile/controllers/question_expansion_tile_controller.h"

#include "core/service_locator/locator.h"
#include "core/ui/widgets/question_expansion_tile/question_card_routes.h"
#include "core/ui/widgets/question_expansion_tile/services/question_expansion_tile_service.h"

#include <QJSEngine>

QuestionExpansionTileController::QuestionExpansionTileController(QuestionExpansionTileService *service, QObject *parent)
    : BaseController(parent)
{
    QuestionTools::Hooks hooks;
    hooks.notify = [this] { notifyListeners(); };
    hooks.loading = [this](QuestionTools::Load, bool) {
        changeState(m_tools->isBusy() ? ViewState::busy : ViewState::idle);
    };
    m_tools = new QuestionTools(service, std::move(hooks), QuestionCardRoutes::attachmentFullScreen,
                                QuestionTools::CustomAnswers::card, this);
}

QuestionExpansionTileController *QuestionExpansionTileController::create(QQmlEngine *, QJSEngine *)
{
    auto *controller = locator().get<QuestionExpansionTileController>();
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}
