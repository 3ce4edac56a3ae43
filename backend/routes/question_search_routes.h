#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

class CallerState;
class LocalBackend;
struct BankQuestion;

namespace questionsearch {

// How many questions a page of the paged question calls holds.
inline constexpr int pageSize = 10;

// A question as the list, notes and search calls send it to that account, with what the user
// did to it, read under the caller's lock.
QJsonObject userQuestionJson(const CallerState &caller, const BankQuestion &question);

// Benchmarks and tests: the keyword search runs over these questions instead of the sample
// bank (until the next reset).
void setSearchableQuestions(LocalBackend &backend, QList<BankQuestion> questions);

}  // namespace questionsearch
