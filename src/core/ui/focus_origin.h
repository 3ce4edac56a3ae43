#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Tells whether the focus that has just moved was moved by the keyboard: Tab or Backtab (also
// from code acting for them, as a sheet that gives the keys back to the control that opened it
// from the keyboard, or any focus moved while the keyboard is in use, which FocusOwner gives
// Tab's reason: a list moving to its next row at an arrow), a shortcut. A click, a tap, a viewer
// or a sheet closing after a click, or a window coming to the front give the focus for other
// reasons. The focus follower scrolls a list only for the keyboard. It watches the focus events
// and keys of the whole application from its start (prepareApplication makes it).
class FocusOrigin : public QObject
{
    Q_OBJECT

public:
    // The application's one watcher; made on the first call, once the application object stands.
    static FocusOrigin *instance();
    ~FocusOrigin() override;

    // Whether the latest focus change came from the keyboard.
    Q_INVOKABLE bool isKeyboard() const;
    // Whether the latest focus change was a Backtab's (the keyboard going backwards).
    Q_INVOKABLE bool isBacktab() const;

signals:
    // An arrow key has reached a window and is about to be delivered to its focused item.
    void arrowComing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FocusOrigin();

    Qt::FocusReason m_lastReason = Qt::OtherFocusReason;
};

// QML's FocusOrigin singleton: FocusOrigin::instance() (foreign, as Qt 6.4 would otherwise make
// a second instance of its own).
struct FocusOriginForeign
{
    Q_GADGET
    QML_FOREIGN(FocusOrigin)
    QML_NAMED_ELEMENT(FocusOrigin)
    QML_SINGLETON

public:
    static FocusOrigin *create(QQmlEngine *, QJSEngine *);
};
