#pragma once

#include "core/ui/widgets/question_expansion_tile/controllers/card_sheet_state.h"

#include <QStringList>

// The custom-answer editor: the letters the user ticks, the type they make, and their saving.
// It opens on the letters of the card's custom answer.
class CustomAnswersSheetState : public CardSheetState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList selectedLetters READ selectedLetters NOTIFY changed)
    Q_PROPERTY(QString editorTypeLabel READ editorTypeLabel NOTIFY changed)

public:
    using CardSheetState::CardSheetState;

    static inline const QString nextSessionsNotice = QStringLiteral(
        "Vos modifications prendront effet dans les prochaines sessions");

    // The label of a wire type: "ChoixSimple" "QCS", "ChoixMultiple" "QCM", else "N/A".
    static QString questionTypeLabel(const QString &wireType);
    // What the editor sends for the ticked letters: "" when they are the answer key's letters
    // (compared as sets, sorted and case-insensitive) or none; else the letters, sorted.
    static QString answerToSend(const QStringList &selectedLetters, const QString &correctAnswers);

    // Ticks the letters of the card's custom answer; the label follows the card's record.
    void start() override;
    const QStringList &selectedLetters() const { return m_selectedLetters; }
    QString editorTypeLabel() const;

    Q_INVOKABLE void toggleLetter(const QString &letter);
    Q_INVOKABLE void saveAnswers();
    QCoro::Task<void> save();

signals:
    void changed();

private:
    QStringList m_selectedLetters;
    QMetaObject::Connection m_cardConnection;
};
