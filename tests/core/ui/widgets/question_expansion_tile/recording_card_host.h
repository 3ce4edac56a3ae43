#pragma once

#include "core/ui/widgets/question_expansion_tile/controllers/question_card_host.h"

#include <QObject>
#include <QStringList>

#include <optional>

// A screen that writes down what its cards tell it; its rows leave on a note removed when
// `dropsNotes` is set. Its cards' menus offer `menu` when set (else every entry), and it takes
// the chosen entries itself when `takesMenuEntries` is set.
class RecordingCardHost : public QObject, public QuestionCardHost
{
    Q_OBJECT
    Q_INTERFACES(QuestionCardHost)

public:
    bool dropsNotes = false;
    std::optional<QList<CardMenuAction>> menu;
    bool takesMenuEntries = false;
    QStringList heard;

    bool noteRemoved(qint64 questionId) override
    {
        heard.append(QStringLiteral("noteRemoved %1").arg(questionId));
        return dropsNotes;
    }
    void visibilityChanged(qint64 questionId, bool hidden) override
    {
        heard.append(
            QStringLiteral("%1 %2").arg(hidden ? QStringLiteral("hidden") : QStringLiteral("shown")).arg(questionId));
    }
    void listsChanged(qint64 questionId) override { heard.append(QStringLiteral("listsChanged %1").arg(questionId)); }
    void answersEdited(qint64 questionId, const QString &customAnswers) override
    {
        heard.append(QStringLiteral("answersEdited %1 %2").arg(questionId).arg(customAnswers));
    }
    QList<CardMenuAction> menuActions(const QuestionModel &question) const override
    {
        return menu ? *menu : QuestionCardHost::menuActions(question);
    }
    bool menuEntryChosen(CardMenuAction action) override
    {
        heard.append(QStringLiteral("menuEntryChosen %1").arg(int(action)));
        return takesMenuEntries;
    }
};
