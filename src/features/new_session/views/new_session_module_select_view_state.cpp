#include "features/new_session/views/new_session_module_select_view_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "features/new_session/engine/controllers/new_session_controller.h"
#include "features/new_session/models/new_session_course_select_view_arguments.h"

#include <QTimer>

NewSessionModuleSelectViewState::NewSessionModuleSelectViewState(QObject *parent) : NewSessionViewState(parent) {}

ContentState NewSessionModuleSelectViewState::content() const
{
    return contentStateOf(m_controller->isBusy(), m_isError, m_controller->filteredModules().isEmpty());
}

bool NewSessionModuleSelectViewState::searchEnabled() const
{
    return !m_controller->isBusy() && !m_isError;
}

void NewSessionModuleSelectViewState::getModule()
{
    QTimer::singleShot(0, this, [this] { load(); });
}

void NewSessionModuleSelectViewState::load()
{
    m_isError = false;
    m_lastSearchText.clear();
    emit changed();
    emit keyboardDismissed();
    runAction(this, m_controller->getModulesAndSources())
        .onFailure([this](const Failure &failure) {
            m_isError = true;
            m_errorMessage = failure.message;
            emit changed();
        })
        .start();
}

void NewSessionModuleSelectViewState::search(const QString &text)
{
    if (text == m_lastSearchText)
        return;
    m_lastSearchText = text;
    emit changed();
    m_controller->searchModules(text);
}

void NewSessionModuleSelectViewState::openModule(int index)
{
    emit keyboardDismissed();
    const QList<ModuleModel> &modules = m_controller->filteredModules();
    if (index < 0 || index >= modules.size())
        return;
    const NewSessionCourseSelectViewArguments arguments{modules[index].courses, m_controller->sources(),
                                                        m_controller->years()};
    m_navigation->pushNamed(QStringLiteral("newSessionCourseSelect"), arguments.toVariantMap());
}

void NewSessionModuleSelectViewState::home()
{
    m_navigation->pop();
}
