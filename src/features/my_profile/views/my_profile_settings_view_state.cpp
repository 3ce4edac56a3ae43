/*
 * Holds the settings screen's two values, with their load and their save. componentComplete starts
 * a load, and the switch and the two steppers mark the screen modified. save sends the values only
 * when something was modified and the shared controller is idle. The stored flag is the inverse of
 * the back-end's: hideQuestionType is negated on load and negated again on save.
 */
#include "features/my_profile/views/my_profile_settings_view_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "features/my_profile/controllers/my_profile_controller.h"
#include "features/my_profile/utils/profile_rules.h"

#include <QTimer>

MyProfileSettingsViewState::MyProfileSettingsViewState(QObject *parent) : MyProfileViewState(parent) {}

void MyProfileSettingsViewState::componentComplete()
{
    // Goes through getProfileSettings, so the request starts on a later event-loop turn rather
    // than inside componentComplete.
    getProfileSettings();
}

void MyProfileSettingsViewState::setShowQuestionType(bool show)
{
    m_showQuestionType = show;
    // Any call marks the screen modified, even one with the value already held.
    m_isModified = true;
    emit valuesChanged();
}

bool MyProfileSettingsViewState::canDecrease() const
{
    return ProfileRules::canDecreaseWarningTime(m_warningTime);
}

bool MyProfileSettingsViewState::canIncrease() const
{
    return ProfileRules::canIncreaseWarningTime(m_warningTime);
}

void MyProfileSettingsViewState::decrease()
{
    // The bounds are left to ProfileRules, and a press while the controller is busy is dropped, so
    // the steppers change nothing while a request runs.
    if (canDecrease() && !m_controller->isBusy())
        setWarningTime(ProfileRules::decreasedWarningTime(m_warningTime));
}

void MyProfileSettingsViewState::increase()
{
    if (canIncrease() && !m_controller->isBusy())
        setWarningTime(ProfileRules::increasedWarningTime(m_warningTime));
}

void MyProfileSettingsViewState::setWarningTime(int value)
{
    m_warningTime = value;
    m_isModified = true;
    emit valuesChanged();
}

void MyProfileSettingsViewState::setLoadedValues(bool hideQuestionType, int warningTimeAt)
{
    m_warningTime = warningTimeAt;
    // The modified flag is left as it was, so a load alone does not count as an edit.
    m_showQuestionType = !hideQuestionType;
    emit valuesChanged();
}

void MyProfileSettingsViewState::getProfileSettings()
{
    // A zero timeout queues the load, and a second call before it runs queues a second load.
    QTimer::singleShot(0, this, [this] { loadSettings(); });
}

QCoro::Task<void> MyProfileSettingsViewState::loadSettings()
{
    // Clears any earlier error while loading, and a failure keeps its message for the error panel.
    setLoad(true, false, QString());
    return runAction(this, m_controller->getProfileSettings())
        .onSuccess([this](const ProfileSettingsModel &settings) {
            setLoadedValues(settings.hideQuestionType, settings.warningTimeAt);
            setLoad(false, false, QString());
        })
        .onFailure([this](const Failure &failure) { setLoad(false, true, failure.message); })
        .start();
}

void MyProfileSettingsViewState::setLoad(bool loading, bool hasError, const QString &message)
{
    m_isLoading = loading;
    m_hasLoadError = hasError;
    m_loadErrorMessage = message;
    emit loadChanged();
}

void MyProfileSettingsViewState::save()
{
    // With no edit, or while another request runs, the press is dropped silently.
    if (m_isModified && !m_controller->isBusy())
        saveSettings();
}

QCoro::Task<void> MyProfileSettingsViewState::saveSettings()
{
    // The switch is negated back into the hide flag. The modified flag clears only on success, so
    // a failed save can be sent again.
    return runAction(this, m_controller->modifiySettings(!m_showQuestionType, m_warningTime))
        .onSuccess([this](bool) {
            m_isModified = false;
            emit valuesChanged();
            showSnackbar(QStringLiteral("Modifié avec succès"));
        })
        .onFailure([this](const Failure &failure) { showFailureSnackbar(failure); })
        .start();
}
