#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace CardMenuNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(CardMenuAction)

// What an entry of a question card's menu does (QuestionCardState::chooseMenuEntry).
enum class CardMenuAction {
    // Opens the custom-answer editor.
    EditAnswers,
    // Opens the hide-or-show confirmation.
    HideQuestion,
};
Q_ENUM_NS(CardMenuAction)
}  // namespace CardMenuNs

using CardMenuAction = CardMenuNs::CardMenuAction;

// One entry of a question card's menu as the menu shows it: its action, its name (the
// entry's object name in QML is the name followed by "Item"), its text and its icon (a file of
// the card's icons folder, without ".svg").
struct CardMenuEntry
{
    Q_GADGET
    Q_PROPERTY(int action READ actionValue CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString iconName MEMBER iconName CONSTANT)

public:
    CardMenuAction action = CardMenuAction::EditAnswers;
    QString name;
    QString label;
    QString iconName;

    int actionValue() const { return int(action); }
    bool operator==(const CardMenuEntry &) const = default;

    // Every entry a card's menu may show, in the menu's order.
    static const QList<CardMenuAction> allActions;
    // The entry of an action on a question that is hidden from the user's sessions or not: the
    // hide entry offers to show a hidden question again.
    static CardMenuEntry of(CardMenuAction action, bool isHidden);
    // The entries of those actions, in that order.
    static QList<CardMenuEntry> listOf(const QList<CardMenuAction> &actions, bool isHidden);
};
