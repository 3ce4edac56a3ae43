#pragma once

#include "backend/state/backend_state.h"

#include <QString>

#include <map>
#include <mutex>
#include <optional>

// An e-mail carrying a four-digit code.
struct CodeMail
{
    QString recipient;
    QString firstName;
    CodePurpose purpose = CodePurpose::confirmation;
    QString code;
};

namespace backend {

// "Sends" the code e-mails: keeps the last code per address for tests and, when a mail folder
// is set (the standalone server), writes each message there as a file readable by its owner only.
class Mailbox
{
public:
    explicit Mailbox(QString folder);

    // Returns the file written, empty when there is no mail folder.
    QString send(const CodeMail &mail);
    std::optional<QString> lastCodeFor(const QString &email) const;
    void clear();

private:
    QString writeFile(const CodeMail &mail);

    mutable std::mutex mutex_;
    const QString folder_;
    std::map<QString, QString> lastCodes_;  // lower-case address -> code
    int written_ = 0;
};

}  // namespace backend
