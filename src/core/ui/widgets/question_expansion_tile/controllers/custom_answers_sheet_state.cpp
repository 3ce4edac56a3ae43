/*
 * Edits a question card's custom answer letters and sends them. At start the sheet copies the
 * card's letters and forwards the card's `changed`, and its type label is worked out again from
 * the letters chosen. On a card that keeps type labels, each toggle also writes QCS or QCM into
 * the card's record. Saving compares the choice with the correct answers, sends an empty answer
 * when they match, runs as the sheet's action and closes the sheet on success.
 */
#include "core/ui/widgets/question_expansion_tile/controllers/custom_answers_sheet_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_requests.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_state.h"
#include "core/ui/widgets/toast_service.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString choixSimple = u"ChoixSimple"_s;
const QString choixMultiple = u"ChoixMultiple"_s;

// Case-insensitive order: ["c", "A", "b"] gives ["A", "b", "c"].
QStringList sortedLetters(QStringList letters)
{
    std::sort(letters.begin(), letters.end(),
              [](const QString &a, const QString &b) { return a.toLower() < b.toLower(); });
    return letters;
}

// One string per character: "AC" gives ["A", "C"]; an empty text gives no letters.
QStringList lettersOf(const QString &text)
{
    QStringList letters;
    for (const QChar c : text)
        letters.append(QString(c));
    return letters;
}

}  // namespace

// Any other wire type, the empty one included, gives "N/A".
QString CustomAnswersSheetState::questionTypeLabel(const QString &wireType)
{
    if (wireType == choixSimple)
        return u"QCS"_s;
    if (wireType == choixMultiple)
        return u"QCM"_s;
    return u"N/A"_s;
}

QString CustomAnswersSheetState::answerToSend(const QStringList &selectedLetters, const QString &correctAnswers)
{
    // The letters are sorted and joined on both sides so that order and case do not matter.
    const QString chosen = sortedLetters(selectedLetters).join(QString());
    const QString key = sortedLetters(lettersOf(correctAnswers)).join(QString());
    // Selected ["c", "a"] against "AC" gives "ac" against "AC", a match, so an empty answer is
    // sent; ["b"] sends "b". Nothing selected also gives an empty answer.
    return chosen.compare(key, Qt::CaseInsensitive) == 0 ? QString() : chosen;
}

void CustomAnswersSheetState::start()
{
    // The previous connection is dropped first, so a second start forwards the card's signal once,
    // not twice.
    disconnect(m_cardConnection);
    if (!m_card)
        return;
    m_cardConnection = connect(m_card, &QuestionCardState::changed, this, &CustomAnswersSheetState::changed);
    // The card's stored answer string becomes the selection, one letter per character.
    m_selectedLetters = lettersOf(m_card->customAnswers());
    emit changed();
}

QString CustomAnswersSheetState::editorTypeLabel() const
{
    if (!m_card)
        return {};
    const QString &questionType = m_card->question().type();
    // The session card's letter toggles keep its custom type in step with the choice.
    if (m_card->keepsTypeLabels())
        return m_selectedLetters.isEmpty() ? questionTypeLabel(questionType) : m_card->customQuestionType();
    // The choice being made: one letter a single choice, more a multiple one.
    if (m_selectedLetters.size() == 1)
        return questionTypeLabel(choixSimple);
    if (m_selectedLetters.size() > 1)
        return questionTypeLabel(choixMultiple);
    return questionTypeLabel(questionType);
}

void CustomAnswersSheetState::toggleLetter(const QString &letter)
{
    if (!m_card)
        return;
    const bool typeLabels = m_card->keepsTypeLabels();
    const QString &customAnswers = m_card->customAnswers();
    QString label;
    // The stored custom type is used as it stands when answers exist on a label-keeping card;
    // otherwise a wire type is mapped through questionTypeLabel.
    if (!customAnswers.isEmpty() && typeLabels)
        label = m_card->customQuestionType();
    else
        label = questionTypeLabel(customAnswers.isEmpty() ? m_card->question().type() : m_card->customQuestionType());
    // Any other label, such as "N/A" from an unknown wire type, refuses the toggle with a toast
    // and leaves the letters as they were.
    if (label != "QCM"_L1 && label != "QCS"_L1) {
        showToast(u"Type de question inconnu"_s);
        return;
    }
    // removeAll also drops any repeats of the letter.
    if (m_selectedLetters.contains(letter))
        m_selectedLetters.removeAll(letter);
    else
        m_selectedLetters.append(letter);
    emit changed();
    // One letter stores QCS and more store QCM; emptying the selection leaves the stored type as
    // it was.
    if (typeLabels && !m_selectedLetters.isEmpty()) {
        const QString type = m_selectedLetters.size() == 1 ? u"QCS"_s : u"QCM"_s;
        m_card->changeRecord([&type](PageStorageData &record) { record.customQuestionType = type; });
    }
}

void CustomAnswersSheetState::saveAnswers()
{
    // Starts the save; the QML caller does not wait for it.
    save();
}

QCoro::Task<void> CustomAnswersSheetState::save()
{
    BottomSheetFlags *const sheet = m_flags;
    if (!canRequest(sheet))
        co_return;
    // The answer and the flag are taken before any wait, from the selection as it is now.
    const QString toSend = answerToSend(m_selectedLetters, m_card->question().correctAnswers());
    const bool typeLabels = m_card->keepsTypeLabels();
    QCoro::Task<void> request = cardrequests::sendAnswers(tools(), m_card->landing(), toSend, m_card->question().type(),
                                                          typeLabels);
    QCoro::Task<void> action = runAction(sheet, std::move(request))
                                   .busy(&BottomSheetFlags::setBusy)
                                   .onSuccess([sheet, toSend, typeLabels] {
                                       if (!isOpen(sheet))
                                           return;
                                       sheet->requestClose();
                                       // The notice shows only when a non-empty answer was sent
                                       // from a card that keeps type labels.
                                       if (typeLabels && !toSend.isEmpty())
                                           showToast(nextSessionsNotice, ToastGravity::Bottom, 3000);
                                   })
                                   .onFailure([sheet](const Failure &failure) {
                                       toastWhileOpen(sheet, failure, ToastGravity::Center);
                                   })
                                   .start();
    co_await std::move(action);
}
