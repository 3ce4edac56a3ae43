#pragma once

#include "core/enums/content_state.h"
#include "core/navigation/page_storage.h"
#include "core/navigation/route_binding.h"
#include "core/ui/widgets/question_screens/list_scroll_metrics.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PagedQuestionsController;

// The state of a screen that shows questions page by page (a list's questions, the notes): the
// first page when the screen opens and on each pull, the next page as soon as the list's end
// is reached (so a first page that leaves the view unfilled brings the next at once), the
// loader row, and the one-second snack bar of a further page that failed. Made with its page
// while its route is the topmost one; once that route has gone, late answers change nothing
// on the screen.
class PagedQuestionsViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // What the screen's cards keep for the route's life (they come back as they were left).
    Q_PROPERTY(PageStorage *pageStorage READ pageStorage CONSTANT)
    Q_PROPERTY(PagedQuestionsController *controller READ controller WRITE setController NOTIFY changed)
    // Its own signal, sent only when it changes: the list's visibility and model follow it.
    Q_PROPERTY(ContentStateNs::ContentState content READ content NOTIFY contentChanged)
    Q_PROPERTY(bool hasLoadingError READ hasLoadingError NOTIFY changed)
    Q_PROPERTY(QString loadingErrorMessage READ loadingErrorMessage NOTIFY changed)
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
    ContentState content() const { return m_content; }
    bool hasLoadingError() const { return m_hasLoadingError; }
    QString loadingErrorMessage() const { return m_loadingErrorMessage; }
    bool showLoaderRow() const { return m_showLoaderRow; }
    bool isLoadingMore() const { return m_isLoadingMore; }
    bool loaderRowShown() const;

    // The first page, once the current frame is drawn (when the screen opens, on each pull).
    Q_INVOKABLE void load();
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
    void changed();
    void contentChanged();
    // The list lays out what changed and gives its scroll metrics again. Also sent when a
    // further page has ended (appended or not), for the end may be in view again.
    void recheckDue();

private:
    // What fills the screen now, first match wins.
    ContentState currentContent() const;
    void updateContent();
    void loadFirstPage();
    void fetchMore();
    // A further page has ended: the loader state drops, unless the route has gone (false).
    bool endLoadingMore();

    const RouteBinding m_route;
    QPointer<PagedQuestionsController> m_controller;
    bool m_hasLoadingError = false;
    QString m_loadingErrorMessage;
    bool m_showLoaderRow = false;
    bool m_isLoadingMore = false;
    bool m_recheckPending = false;
    ContentState m_content = ContentState::Loading;
};
