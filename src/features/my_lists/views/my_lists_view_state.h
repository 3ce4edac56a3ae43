#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/list_screen_state.h"
class MyListsController;

// The state of the lists screen and of its rows' menus and sheets: the list screen's load
// (Empty shows "Aucune liste ajoutée", with the discovery group once a load succeeded), a
// list's questions, and the create, rename and delete sheets with their error line. Made with
// its page while its route is the topmost one; once that route has gone, late answers change
// the controller's lists and nothing on the screen.
class MyListsViewState : public ListScreenState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MyListsController *controller READ controller WRITE setController NOTIFY changed)
    // The error line of the name sheet on screen (create or rename).
    Q_PROPERTY(bool showNameError READ showNameError NOTIFY changed)
    Q_PROPERTY(bool showServerError READ showServerError NOTIFY changed)
    Q_PROPERTY(QString errorLine READ errorLine NOTIFY changed)

public:
    explicit MyListsViewState(QObject *parent = nullptr);

    MyListsController *controller() const { return m_controller; }
    void setController(MyListsController *controller);
    bool showNameError() const { return m_showNameError; }
    bool showServerError() const { return m_showServerError; }
    QString errorLine() const { return m_showServerError ? m_serverErrorText : m_nameErrorText; }

    // A row's tap and its menu's "Consulter": the list's questions.
    Q_INVOKABLE void openList(const QVariant &list);
    // "Nouvelle liste": the create sheet.
    Q_INVOKABLE void openCreateSheet();
    // The menu's entries.
    Q_INVOKABLE void openRenameSheet(const QVariant &list);
    Q_INVOKABLE void openDeleteSheet(const QVariant &list);
    Q_INVOKABLE void openModeSheet(const QVariant &list);

    // The sheets' buttons. `field` is the name field (trimmed in place).
    Q_INVOKABLE void createList(BottomSheetFlags *sheet, QObject *field);
    Q_INVOKABLE void renameList(BottomSheetFlags *sheet, QObject *field, qint64 listId);
    Q_INVOKABLE void deleteList(BottomSheetFlags *sheet, qint64 listId);
    // A name sheet closed: its error line is reset.
    Q_INVOKABLE void nameSheetClosed();

    // Whether "Démarrer Session" is offered for a list (it holds a question).
    Q_INVOKABLE static bool canStartSession(const QVariant &list);

protected:
    // The lists.
    LoadStep loadStep() override;
    bool canLoad() const override { return !m_controller.isNull(); }
    bool isListLoading() const override;
    bool isListEmpty() const override;

private:
    // Trims the field and checks it; the name to send, or empty after showing the rule's text.
    QString checkedName(QObject *field);
    void sendName(BottomSheetFlags *sheet, QString name, qint64 listId, bool rename);
    void sendDelete(BottomSheetFlags *sheet, qint64 listId);
    void clearErrors();

    QPointer<MyListsController> m_controller;
    bool m_showNameError = false;
    QString m_nameErrorText;
    bool m_showServerError = false;
    QString m_serverErrorText;
};
