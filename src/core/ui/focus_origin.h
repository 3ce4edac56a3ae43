#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Tells whether the focus that has just moved was moved by the keyboard: Tab or Backtab (also
// from code acting for them, as a sheet that gives the keys back to the control that opened it
// from the keyboard), a shortcut, or an arrow key while it is being handled (a list moving to
// its next row). A click, a tap, a viewer or a sheet closing after a click, or a window coming
// to the front give the focus for other reasons. The focus follower scrolls a list only for the
// keyboard. It watches the focus events and arrow keys of the whole application.
class FocusOrigin : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit FocusOrigin(QObject *parent = nullptr);
    ~FocusOrigin() override;

    // Whether the latest focus change came from the keyboard.
    Q_INVOKABLE bool isKeyboard() const;

signals:
    // An arrow key has reached a window and is about to be delivered to its focused item.
    void arrowComing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Qt::FocusReason m_lastReason = Qt::OtherFocusReason;
    // An arrow key reached a window and the event loop has not turned since.
    bool m_arrowInHand = false;
};
