/*
 * Keeps the per-question state of a running session in four plain lists and judges answers. Every
 * per-question call first finds the question's interaction entry or appends a fresh one. Judging
 * checks the key's length before changing anything. It then reveals the answers, which records the
 * duration and appends the id to questionsAnswered, and writes one SessionAnswerModel word per
 * question. The reading total is a sum that is held at the 64-bit limit instead of wrapping.
 */
#include "features/new_session/engine/models/running_session.h"

#include "core/models/failure.h"

#include <QtNumeric>

#include <algorithm>
#include <limits>

namespace {

// Only the length of a key is checked: any other key is judged (and comes out wrong when no
// ticked letters can equal it), so that no question becomes impossible to answer.
void requireKeyLength(const QString &key, qsizetype minLength, qsizetype maxLength)
{
    // For example, QCM passes (2, max), so "A" throws and "AB" passes; QCS passes (1, 1), so ""
    // and "AB" throw.
    if (key.size() < minLength || key.size() > maxLength)
        throw Failure::generic(RunningSession::answerFormatError);
}

bool lowerCaseLess(const QString &a, const QString &b)
{
    // Comparing the lower-cased texts makes "a" and "A" sort as equals.
    return a.toLower() < b.toLower();
}

// The letters lower-cased, sorted and joined: the form in which two letter sets compare.
QString letterSetText(QStringList letters)
{
    std::sort(letters.begin(), letters.end(), lowerCaseLess);
    // For example, {"c", "A"} sorts to "A", "c" and gives "Ac", then "ac"; a key "CA" splits to C,
    // A and also gives "ac", so the two match.
    return letters.join(QString()).toLower();
}

}  // namespace

UserInteractionModel RunningSession::addNewEntry(qint64 questionId)
{
    userInteractions.append(UserInteractionModel{questionId, {}, false, 0});
    return userInteractions.constLast();
}

UserInteractionModel &RunningSession::interaction(qint64 questionId)
{
    const auto it = std::find_if(userInteractions.begin(), userInteractions.end(),
                                 [questionId](const UserInteractionModel &m) { return m.questionID == questionId; });
    if (it != userInteractions.end())
        return *it;
    addNewEntry(questionId);
    return userInteractions.last();
}

void RunningSession::toggleProposition(qint64 questionId, const QString &letter)
{
    QStringList &letters = interaction(questionId).userPropositions;
    // removeOne returns true when it removed the letter, so a second tap on a letter unticks it
    // and a letter is never ticked twice.
    if (!letters.removeOne(letter))
        letters.append(letter);
}

UserInteractionModel &RunningSession::reveal(qint64 questionId, qint64 duration)
{
    UserInteractionModel &entry = interaction(questionId);
    entry.showAnswers = true;
    entry.duration = duration;
    // The id is appended on every reveal, with no check for one already in the list.
    questionsAnswered.append(questionId);
    return entry;
}

void RunningSession::checkQCMAnswers(qint64 questionId, const QString &answerKey, qint64 duration)
{
    requireKeyLength(answerKey, 2, std::numeric_limits<qsizetype>::max());
    UserInteractionModel &entry = reveal(questionId, duration);
    // The stored ticks are sorted in place, so after judging they stay in letter order, ignoring
    // case.
    std::sort(entry.userPropositions.begin(), entry.userPropositions.end(), lowerCaseLess);
    // Splitting on an empty separator yields single characters; SkipEmptyParts drops the empty
    // pieces at both ends.
    const QStringList keyLetters = answerKey.split(QString(), Qt::SkipEmptyParts);
    if (letterSetText(entry.userPropositions) == letterSetText(keyLetters))
        setCorrectAnswer(questionId, duration);
    else
        setWrongAnswer(questionId, duration);
}

void RunningSession::checkQCSAnswers(qint64 questionId, const QString &answerKey, qint64 duration)
{
    requireKeyLength(answerKey, 1, 1);
    const UserInteractionModel &entry = reveal(questionId, duration);
    // Correct only with exactly one tick that equals the key, ignoring case; zero ticks or two
    // ticks are judged wrong.
    const bool correct = entry.userPropositions.size() == 1
                         && entry.userPropositions.constFirst().toLower() == answerKey.toLower();
    if (correct)
        setCorrectAnswer(questionId, duration);
    else
        setWrongAnswer(questionId, duration);
}

void RunningSession::revisionMode(qint64 questionId, qint64 duration)
{
    reveal(questionId, duration);
}

SessionAnswerModel *RunningSession::answerFor(qint64 questionId)
{
    const auto it = std::find_if(userAnswers.begin(), userAnswers.end(),
                                 [questionId](const SessionAnswerModel &m) { return m.questionId == questionId; });
    // The pointer points into userAnswers, and nullptr means the question has no answer yet.
    return it == userAnswers.end() ? nullptr : &*it;
}

void RunningSession::setAnswer(qint64 questionId, const QString &word, qint64 duration)
{
    // Each question keeps at most one answer through this path: an existing answer is overwritten,
    // otherwise a new one is appended.
    if (SessionAnswerModel *answer = answerFor(questionId)) {
        answer->answer = word;
        answer->duration = duration;
    } else {
        userAnswers.append(SessionAnswerModel{questionId, word, duration});
    }
}

void RunningSession::setCorrectAnswer(qint64 questionId, qint64 duration)
{
    setAnswer(questionId, SessionAnswerModel::correct, duration);
}

void RunningSession::setWrongAnswer(qint64 questionId, qint64 duration)
{
    setAnswer(questionId, SessionAnswerModel::wrong, duration);
}

SessionAnswerModel RunningSession::addVisitedEntry(qint64 questionId, qint64 duration)
{
    // Appends without looking for an existing answer for the question; setVisitedQuestion is the
    // call that checks first.
    userAnswers.append(SessionAnswerModel{questionId, SessionAnswerModel::visited, duration});
    return userAnswers.constLast();
}

void RunningSession::setVisitedQuestion(qint64 questionId, qint64 duration)
{
    // An existing answer keeps its correct or wrong word, and only its time is updated.
    if (SessionAnswerModel *answer = answerFor(questionId))
        answer->duration = duration;
    else
        addVisitedEntry(questionId, duration);
}

void RunningSession::saveReadingCasCliniquesTextsDuration(qint64 questionId, qint64 duration)
{
    const auto it = std::find_if(readingDurations.begin(), readingDurations.end(),
                                 [questionId](const DurationReadingCasCliniquesTextsModel &m) {
                                     return m.questionId == questionId;
                                 });
    if (it != readingDurations.end())
        it->duration = duration;
    else
        addNewReadingDurationEntry(questionId, duration);
}

DurationReadingCasCliniquesTextsModel RunningSession::addNewReadingDurationEntry(qint64 questionId, qint64 duration)
{
    readingDurations.append(DurationReadingCasCliniquesTextsModel{questionId, duration});
    return readingDurations.constLast();
}

qint64 RunningSession::readingTotal() const
{
    // Resumed readings come from a file: a sum past the 64-bit range stays at its end.
    qint64 total = 0;
    for (const DurationReadingCasCliniquesTextsModel &reading : readingDurations) {
        // qAddOverflow reports the overflow, and the sign of the addend picks the limit; for
        // example, max - 5 plus 10 gives max.
        if (qAddOverflow(total, reading.duration, &total))
            total = reading.duration > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    return total;
}
