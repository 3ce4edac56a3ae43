#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

// The state of one question in the running session (the JSON key "questionID" is spelt so).
struct UserInteractionModel
{
    Q_GADGET
    Q_PROPERTY(qint64 questionID MEMBER questionID)
    Q_PROPERTY(QStringList userPropositions MEMBER userPropositions)
    Q_PROPERTY(bool showAnswers MEMBER showAnswers)
    Q_PROPERTY(qint64 duration MEMBER duration)

public:
    qint64 questionID = 0;
    // Ticked letters "A" to "E", in ticking order until the answer is judged.
    QStringList userPropositions;
    // Judged or revealed: the player shows the correct propositions and stops the clock.
    bool showAnswers = false;
    qint64 duration = 0;  // seconds

    static UserInteractionModel fromJson(const QJsonObject &json);
    QByteArray toJson() const;
    bool operator==(const UserInteractionModel &) const = default;
};

Q_DECLARE_METATYPE(UserInteractionModel)
