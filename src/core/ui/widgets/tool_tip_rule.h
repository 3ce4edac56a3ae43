#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// When the tool tip of a control (the item it is declared in) shows: while the pointer rests on
// the control, or with `showsOnFocus` while its focus ring shows; never while the control is
// hidden. Once the control is pressed or clicked (it opens a sheet or a route, or acts) the tip
// goes, and stays away until the pointer has left the control and its ring has gone (a sheet
// over the control hides the pointer from it without the pointer leaving; some leave the control
// believing the pointer still rests on it).
// The control binds `ToolTip.visible` to `shown`.
class ToolTipRule : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool showsOnFocus READ showsOnFocus WRITE setShowsOnFocus NOTIFY showsOnFocusChanged)
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)

public:
    using QObject::QObject;

    bool showsOnFocus() const { return m_showsOnFocus; }
    void setShowsOnFocus(bool showsOnFocus);
    bool isShown() const { return m_shown; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void showsOnFocusChanged();
    void shownChanged();

private:
    Q_SLOT void update();
    Q_SLOT void spend();
    bool read(const char *name) const;

    QPointer<QQuickItem> m_control;
    bool m_showsOnFocus = false;
    // The control was pressed since the pointer last came onto it.
    bool m_spent = false;
    bool m_shown = false;
};
