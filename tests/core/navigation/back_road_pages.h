#pragma once

#include <QObject>
#include <QVariant>

// Pages with a back road of their own, as QML declares it: `function handleBack(): bool`
// gives a bool, an undeclared return type a QVariant.
class TypedBackRoadPage : public QObject
{
    Q_OBJECT

public:
    bool takesBack = false;
    int calls = 0;

    Q_INVOKABLE bool handleBack()
    {
        ++calls;
        return takesBack;
    }
};

class UntypedBackRoadPage : public QObject
{
    Q_OBJECT

public:
    bool takesBack = false;
    int calls = 0;

    Q_INVOKABLE QVariant handleBack()
    {
        ++calls;
        return takesBack;
    }
};
