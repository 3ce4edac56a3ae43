#pragma once

#include "core/navigation/page_storage.h"
#include "core/ui/widgets/list_screen_state.h"
#include "core/utils/debounce_time.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class SearchByKeywordController;

// The state of the keyword search screen: the field's text, the debounced search while typing
// (500 ms after the last change), the search at once on Enter, on a chip and on a pull (the
// list screen's load), the two filters, the length hint and the error panel. Made with its
// page while its route is the topmost one; a search that falls due after the route has gone
// sends nothing. The results area's content is Empty either with the empty-search picture
// (fewer than 3 characters, also before the first search: `isKeywordTooShort`) or with "Aucun
// résultat trouvé".
class SearchByKeywordViewState : public ListScreenState
{
    Q_OBJECT
    QML_ELEMENT
    // What the screen's cards keep for the route's life (they come back as they were left).
    Q_PROPERTY(PageStorage *pageStorage READ pageStorage CONSTANT)
    Q_PROPERTY(SearchByKeywordController *controller READ controller WRITE setController NOTIFY changed)
    Q_PROPERTY(bool isKeywordTooShort READ isKeywordTooShort NOTIFY changed)
    Q_PROPERTY(QString lastSearchedKeyword READ lastSearchedKeyword NOTIFY changed)
    Q_PROPERTY(bool showMinLengthHint READ showMinLengthHint NOTIFY changed)
    Q_PROPERTY(bool hasNotesFilter READ hasNotesFilter NOTIFY changed)
    Q_PROPERTY(bool isHiddenFilter READ isHiddenFilter NOTIFY changed)

public:
    static constexpr int debounceMs = 500;

    explicit SearchByKeywordViewState(QObject *parent = nullptr);
    PageStorage *pageStorage() const { return m_route.pageStorage(); }

    SearchByKeywordController *controller() const { return m_controller; }
    void setController(SearchByKeywordController *controller);
    bool isKeywordTooShort() const;
    QString lastSearchedKeyword() const { return m_lastSearchedKeyword; }
    bool showMinLengthHint() const { return m_showMinLengthHint; }
    bool hasNotesFilter() const { return m_hasNotesFilter; }
    bool isHiddenFilter() const { return m_isHiddenFilter; }

    // Every change of the field's text.
    Q_INVOKABLE void textChanged(const QString &text);
    // Enter, or the keyboard's search action.
    Q_INVOKABLE void submitted(const QString &text);
    Q_INVOKABLE void toggleNotesFilter();
    Q_INVOKABLE void toggleHiddenFilter();
    // A pull on the results or the error panel.
    Q_INVOKABLE void refresh() { load(); }

protected:
    // A search of the field's text with the chips' values of the moment it is asked.
    LoadStep loadStep() override;
    bool canLoad() const override { return !m_controller.isNull(); }
    bool isListLoading() const override;
    bool isListEmpty() const override;

private:
    void updateMinLengthHint(const QString &text);

    QPointer<SearchByKeywordController> m_controller;
    DebounceTime m_debouncer{debounceMs};
    QString m_text;
    QString m_lastSearchedKeyword;
    bool m_showMinLengthHint = true;
    bool m_hasNotesFilter = false;
    bool m_isHiddenFilter = false;
};
