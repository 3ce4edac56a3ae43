#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "core/navigation/route_binding.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
class ListQuestionsController;
class MyListsController;

// The mode sheet that starts a session from a list ("Veuillez choisir le mode de session"),
// opened by a list row's menu (through MyListsController) or by the list questions' play
// button (through ListQuestionsController). One sheet starts one session: while a start runs,
// a tap on either row sends nothing more. Once the session has started and the sheet is still
// open, the player opens in place of everything above the first route; a start answered after
// the sheet was dismissed opens nothing, and a failure then shows nothing.
class SessionModeSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int listId MEMBER m_listId NOTIFY changed)
    Q_PROPERTY(MyListsController *listsController MEMBER m_listsController NOTIFY changed)
    Q_PROPERTY(ListQuestionsController *listQuestionsController MEMBER m_listQuestionsController NOTIFY changed)

public:
    // Rows of the sheet, as the sheet's busyIndex names them.
    static constexpr int classiqueRow = 0;
    static constexpr int revisionRow = 1;

    explicit SessionModeSheetState(QObject *parent = nullptr);

    // A row's tap: "Classique" (row 0) or "Revision" (row 1).
    Q_INVOKABLE void start(BottomSheetFlags *sheet, int row);

signals:
    void changed();

private:
    // Asks the screen's controller for a session of the list in `mode`.
    QCoro::Task<std::optional<qint64>> requestSession(QString mode);

    // The screen that opened the sheet.
    const RouteBinding m_route;
    int m_listId = 0;
    QPointer<MyListsController> m_listsController;
    QPointer<ListQuestionsController> m_listQuestionsController;
};
