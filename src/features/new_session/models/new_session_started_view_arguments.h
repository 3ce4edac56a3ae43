#pragma once

#include <QMetaType>
#include <QObject>

// The arguments of the player's route "newSessionStarted".
struct NewSessionStartedViewArguments
{
    Q_GADGET
    Q_PROPERTY(qint64 sessionId MEMBER sessionId CONSTANT)
    Q_PROPERTY(bool isResume MEMBER isResume CONSTANT)
    Q_PROPERTY(int lastPage MEMBER lastPage CONSTANT)
    Q_PROPERTY(bool isLastQuestionAnswered MEMBER isLastQuestionAnswered CONSTANT)

public:
    qint64 sessionId = 0;
    // A session kept on this device is resumed: the player restores the resume data.
    bool isResume = false;
    int lastPage = 0;  // index of the page to open first
    bool isLastQuestionAnswered = false;

    bool operator==(const NewSessionStartedViewArguments &) const = default;
};

Q_DECLARE_METATYPE(NewSessionStartedViewArguments)
