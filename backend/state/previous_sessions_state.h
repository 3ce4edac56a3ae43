#pragma once

#include <QSet>
#include <QString>

// What the history routes keep beside the sessions themselves
// (BackendState::module<PreviousSessionsState>()).
struct PreviousSessionsState
{
    // Sessions the user left for good: listed as "Abandonnee".
    QSet<qint64> abandoned;
    // Accounts whose sample history has been added (on their first list, sample data only).
    QSet<QString> seededAccounts;
};
