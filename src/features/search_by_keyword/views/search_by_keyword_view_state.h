#pragma once

#include "core/enums/content_state.h"
#include "core/navigation/page_storage.h"
#include "core/navigation/route_binding.h"
#include "core/utils/debounce_time.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class SearchByKeywordController;

// The state of the keyword search screen: the field's text, the debounced search while typing
// (500 ms after the last change), the search at once on Enter, on a chip and on a pull, the
// two filters, the length hint and the error panel. Made with its page while its route is the
// topmost one; a search that falls due after the route has gone sends nothing.
class SearchByKeywordViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // What the screen's cards keep for the route's life (they come back as they were left).
    Q_PROPERTY(PageStorage *pageStorage READ pageStorage CONSTANT)
    Q_PROPERTY(SearchByKeywordController *controller READ controller WRITE setController NOTIFY changed)
    // What fills the results area. Empty is either the empty-search picture (fewer than 3
    // characters, also before the first search: `isKeywordTooShort`) or "Aucun résultat trouvé".
    Q_PROPERTY(ContentStateNs::ContentState content READ content NOTIFY changed)
    Q_PROPERTY(bool isKeywordTooShort READ isKeywordTooShort NOTIFY changed)
    Q_PROPERTY(QString lastSearchedKeyword READ lastSearchedKeyword NOTIFY changed)
    Q_PROPERTY(bool showMinLengthHint READ showMinLengthHint NOTIFY changed)
    Q_PROPERTY(bool hasNotesFilter READ hasNotesFilter NOTIFY changed)
    Q_PROPERTY(bool isHiddenFilter READ isHiddenFilter NOTIFY changed)
    Q_PROPERTY(bool hasLoadingError READ hasLoadingError NOTIFY changed)
    Q_PROPERTY(QString loadingErrorMessage READ loadingErrorMessage NOTIFY changed)

public:
    static constexpr int debounceMs = 500;

    explicit SearchByKeywordViewState(QObject *parent = nullptr);
    PageStorage *pageStorage() const { return m_route.pageStorage(); }

    SearchByKeywordController *controller() const { return m_controller; }
    void setController(SearchByKeywordController *controller);
    ContentState content() const;
    bool isKeywordTooShort() const;
    QString lastSearchedKeyword() const { return m_lastSearchedKeyword; }
    bool showMinLengthHint() const { return m_showMinLengthHint; }
    bool hasNotesFilter() const { return m_hasNotesFilter; }
    bool isHiddenFilter() const { return m_isHiddenFilter; }
    bool hasLoadingError() const { return m_hasLoadingError; }
    QString loadingErrorMessage() const { return m_loadingErrorMessage; }

    // Every change of the field's text.
    Q_INVOKABLE void textChanged(const QString &text);
    // Enter, or the keyboard's search action.
    Q_INVOKABLE void submitted(const QString &text);
    Q_INVOKABLE void toggleNotesFilter();
    Q_INVOKABLE void toggleHiddenFilter();
    // A pull on the results or the error panel.
    Q_INVOKABLE void refresh();

signals:
    void changed();

private:
    void updateMinLengthHint(const QString &text);
    // Starts a search of the field's text with the chips' values once the current frame is done.
    void search();
    void runSearch(const QString &keyword, bool hasNotes, bool isHidden);

    const RouteBinding m_route;
    QPointer<SearchByKeywordController> m_controller;
    DebounceTime m_debouncer{debounceMs};
    QString m_text;
    QString m_lastSearchedKeyword;
    bool m_showMinLengthHint = true;
    bool m_hasNotesFilter = false;
    bool m_isHiddenFilter = false;
    bool m_hasLoadingError = false;
    QString m_loadingErrorMessage;
};
