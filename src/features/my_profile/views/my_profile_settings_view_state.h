#pragma once

#include "features/my_profile/views/my_profile_view_state.h"

#include <QCoro/QCoroTask>
#include <QQmlParserStatus>

// State of the session settings screen: whether sessions show the question type, and the
// warning time, stepped by tens between 0 and 600 seconds.
class MyProfileSettingsViewState : public MyProfileViewState, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool showQuestionType READ showQuestionType WRITE setShowQuestionType NOTIFY valuesChanged)
    Q_PROPERTY(int warningTime READ warningTime NOTIFY valuesChanged)
    Q_PROPERTY(bool canDecrease READ canDecrease NOTIFY valuesChanged)
    Q_PROPERTY(bool canIncrease READ canIncrease NOTIFY valuesChanged)
    Q_PROPERTY(bool isModified READ isModified NOTIFY valuesChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadChanged)
    Q_PROPERTY(bool hasLoadError READ hasLoadError NOTIFY loadChanged)
    Q_PROPERTY(QString loadErrorMessage READ loadErrorMessage NOTIFY loadChanged)

public:
    explicit MyProfileSettingsViewState(QObject *parent = nullptr);

    bool showQuestionType() const { return m_showQuestionType; }
    // The switch, toggled by the user.
    void setShowQuestionType(bool show);
    int warningTime() const { return m_warningTime; }
    bool canDecrease() const;
    bool canIncrease() const;
    bool isModified() const { return m_isModified; }
    bool isLoading() const { return m_isLoading; }
    bool hasLoadError() const { return m_hasLoadError; }
    QString loadErrorMessage() const { return m_loadErrorMessage; }

    void classBegin() override {}
    void componentComplete() override;

    // Loads the settings after the next frame (the opening and the pull-down of the panel).
    Q_INVOKABLE void getProfileSettings();
    Q_INVOKABLE void decrease();
    Q_INVOKABLE void increase();
    // "Enregistrer".
    Q_INVOKABLE void save();

    // For tests: the values as a load leaves them.
    void setLoadedValues(bool hideQuestionType, int warningTimeAt);

signals:
    void valuesChanged();
    void loadChanged();

private:
    QCoro::Task<void> loadSettings();
    QCoro::Task<void> saveSettings();
    void setLoad(bool loading, bool hasError, const QString &message);
    void setWarningTime(int value);

    bool m_showQuestionType = false;
    int m_warningTime = 0;
    bool m_isModified = false;
    bool m_isLoading = false;
    bool m_hasLoadError = false;
    QString m_loadErrorMessage;
};
