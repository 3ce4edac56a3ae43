#pragma once

#include "core/navigation/page_storage.h"
#include "core/ui/widgets/list_screen_state.h"
#include "core/ui/widgets/question_screens/list_scroll_metrics.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PagedQuestionsController;

// The state of a screen that shows questions page by page (a list's questions, the notes): the
// list screen's load of the first page (when the screen opens and on each pull), the next page
// as soon as the list's end is reached (so a first page that leaves the view unfilled brings
// the next at once), the loader row, and the one-second snack bar of a further page that
// failed. Made with its page while its route is the topmost one; once that route has gone,
// late answers change nothing on the screen.
class PagedQuestionsViewState : public ListScreenState
{
    Q_OBJECT
    QML_ELEMENT
    // What the screen's cards keep for the route's life (they come back as they were left).
    Q_PROPERTY(PageStorage *pageStorage READ pageStorage CONSTANT)
    Q_PROPERTY(PagedQuestionsController *controller READ controller WRITE setController NOTIFY changed)
    Q_PROPERTY(bool showLoaderRow READ showLoaderRow NOTIFY changed)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY changed)
    // The loader row follows the last card.
    Q_PROPERTY(bool loaderRowShown READ loaderRowShown NOTIFY changed)

public:
    // The further page's snack bar lasts one second.
    static constexpr int snackbarDurationMs = 1000;

    explicit PagedQuestionsViewState(QObject *parent = nullptr);
    PageStorage *pageStorage() const { return m_route.pageStorage(); }

    PagedQuestionsController *controller() const { return m_controller; }
    void setController(PagedQuestionsController *controller);
    bool showLoaderRow() const { return m_showLoaderRow; }
    bool isLoadingMore() const { return m_isLoadingMore; }
    bool loaderRowShown() const;

    // The list's scroll metrics changed (a scroll, its first layout, a change of its content's
    // length): at the very end the next page is asked; once the user has scrolled, the loader
    // row shows. QML gives the ListView's own figures.
    Q_INVOKABLE void scrollMetricsChanged(qreal contentY, qreal originY, qreal topMargin, qreal bottomMargin,
                                          qreal contentHeight, qreal height);
    void scrollMetricsChanged(const ListScrollMetrics &metrics);
    // The list's layout is changing (its length, its height, its visibility): once this turn of
    // the event loop is over, `recheckDue` asks for its figures again, once for all the changes.
    Q_INVOKABLE void layoutChanged();

signals:
    // The list lays out what changed and gives its scroll metrics again. Also sent when a
    // further page has ended (appended or not), for the end may be in view again.
    void recheckDue();

protected:
    // The first page.
    LoadStep loadStep() override;
    bool canLoad() const override { return !m_controller.isNull(); }
    bool isListLoading() const override;
    bool isListEmpty() const override;
    void loadStarting() override { m_showLoaderRow = false; }

private:
    void fetchMore();
    // A further page has ended: the loader state drops, unless the route has gone (false).
    bool endLoadingMore();

    QPointer<PagedQuestionsController> m_controller;
    bool m_showLoaderRow = false;
    bool m_isLoadingMore = false;
    bool m_recheckPending = false;
};
