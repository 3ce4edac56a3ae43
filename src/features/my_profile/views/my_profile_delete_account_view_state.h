#pragma once

#include "core/ui/widgets/form_fields/form_field.h"
#include "features/my_profile/views/my_profile_view_state.h"

#include <QCoro/QCoroTask>

// State of the account deletion screen: the password and "Supprimer". Once the back-end has
// deleted the account, the service has already wiped it from the device; the screen, while
// still shown, then leaves for the intro screen with a confirmation.
class MyProfileDeleteAccountViewState : public MyProfileViewState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FormField *password READ password CONSTANT)
    Q_PROPERTY(ErrorLine *deleteFailure READ deleteFailure CONSTANT)

public:
    explicit MyProfileDeleteAccountViewState(QObject *parent = nullptr);

    FormField *password() const { return m_password; }
    ErrorLine *deleteFailure() const { return m_deleteFailure; }

    // "Supprimer".
    Q_INVOKABLE void deleteAccount();

private:
    QCoro::Task<void> sendDeletion(QString password);

    FormField *m_password;
    ErrorLine *m_deleteFailure;
};
