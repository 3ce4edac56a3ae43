#pragma once

#include <QSet>
#include <QString>

// What the history routes keep beside the sessions themselves
// (BackendState::module<PreviousSessionsState>()).
struct PreviousSessionsState
{
    // Accounts whose sample history has been added (on their first list, sample data only).
    QSet<QString> seededAccounts;

    void forget(const QString &accountId) { seededAccounts.remove(accountId); }
};
