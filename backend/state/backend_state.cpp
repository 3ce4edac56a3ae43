#include "backend/state/backend_state.h"

#include "backend/security/random.h"

#include <algorithm>
#include <stdexcept>

const QString &BackendAccount::renewToken()
{
    token = backend::newToken();
    return token;
}

BackendAccount *BackendState::findByEmail(const QString &email)
{
    const auto it = std::find_if(accounts.begin(), accounts.end(), [&](const BackendAccount &a) {
        return a.email.compare(email, Qt::CaseInsensitive) == 0;
    });
    return it == accounts.end() ? nullptr : &*it;
}

BackendAccount *BackendState::findById(const QString &id)
{
    const auto it = std::find_if(accounts.begin(), accounts.end(), [&](const BackendAccount &a) { return a.id == id; });
    return it == accounts.end() ? nullptr : &*it;
}

BackendAccount *BackendState::findByToken(const QString &token)
{
    if (token.isEmpty())
        return nullptr;
    const auto it = std::find_if(accounts.begin(), accounts.end(),
                                 [&](const BackendAccount &a) { return a.token == token; });
    return it == accounts.end() ? nullptr : &*it;
}

BackendAccount &BackendState::accountOf(const QString &id)
{
    BackendAccount *account = findById(id);
    if (!account)
        throw AccountGone("no account " + id.toStdString());
    return *account;
}

BackendAccount &BackendState::addAccount(BackendAccount account)
{
    account.id = QString::number(++lastAccountNumber_);
    accounts.push_back(std::move(account));
    return accounts.back();
}

void BackendState::forgetAccount(const QString &id)
{
    const QString accountId = id;  // `id` may live in the account about to go
    std::erase_if(accounts, [&accountId](const BackendAccount &a) { return a.id == accountId; });
    for (auto &[type, module] : modules_) {
        if (module.forget)
            module.forget(module.data.get(), accountId);
    }
}
