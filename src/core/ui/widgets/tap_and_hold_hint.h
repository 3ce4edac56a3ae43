#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QuestionScreenController;

// The one-time tap-and-hold hint of the screens that show question cards: it shows when a card
// is expanded while the hint has never been dismissed, and a tap dismisses it for good (in
// this run at once, in later runs through the stored flag). A key that acts under it dismisses
// it too.
class TapAndHoldHintState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QuestionScreenController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool showGestureHint READ showGestureHint NOTIFY showGestureHintChanged)

public:
    using QObject::QObject;

    QuestionScreenController *controller() const { return m_controller; }
    void setController(QuestionScreenController *controller);
    bool showGestureHint() const { return m_showGestureHint; }

    // A card of the screen was expanded.
    Q_INVOKABLE void cardExpanded();
    // A tap on the hint: it goes at once, and the flag is stored (a store error shows nothing;
    // the hint then comes back at the next expansion).
    Q_INVOKABLE void dismiss();
    // The back action (Escape, the Back key) while the hint shows closes it, as a tap does, and
    // goes no further: the screen stays. Whether it took the back action.
    Q_INVOKABLE bool handleBack();

signals:
    void controllerChanged();
    void showGestureHintChanged();

private:
    void setShown(bool shown);

    QPointer<QuestionScreenController> m_controller;
    bool m_showGestureHint = false;
};
