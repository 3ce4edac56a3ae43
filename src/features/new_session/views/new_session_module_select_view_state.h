#pragma once

#include "core/enums/content_state.h"
#include "features/new_session/views/new_session_view_state.h"

#include <QCoro/QCoroTask>
#include <QString>

// Wizard step 1: the module list with its search, loaded each time the step opens and on each
// pull, and the way on to the module's courses.
class NewSessionModuleSelectViewState : public NewSessionViewState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isError READ isError NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(QString lastSearchText READ lastSearchText NOTIFY changed)
    // Empty: "Aucun résultat trouvé" while a search is applied (`hasSearchText`), else no module.
    Q_PROPERTY(ContentStateNs::ContentState content READ content NOTIFY changed)
    Q_PROPERTY(bool hasSearchText READ hasSearchText NOTIFY changed)
    Q_PROPERTY(bool searchEnabled READ searchEnabled NOTIFY changed)

public:
    explicit NewSessionModuleSelectViewState(QObject *parent = nullptr);

    bool isError() const { return m_isError; }
    const QString &errorMessage() const { return m_errorMessage; }
    // The search text last applied to the module list; also the search field's text.
    const QString &lastSearchText() const { return m_lastSearchText; }
    ContentState content() const;
    bool hasSearchText() const { return !m_lastSearchText.isEmpty(); }
    // The field takes no input while the data load or the error panel is shown.
    bool searchEnabled() const;

    // Loads the module data on the next turn of the event loop and returns at once; the
    // search is emptied first.
    Q_INVOKABLE void getModule();
    // The field's text changed or was submitted.
    Q_INVOKABLE void search(const QString &text);
    // The row of `filteredModules` at `index` was tapped: its courses open in step 2.
    Q_INVOKABLE void openModule(int index);
    // The header's home button: back to the hub.
    Q_INVOKABLE void home();

private:
    void load();

    bool m_isError = false;
    QString m_errorMessage;
    QString m_lastSearchText;
};
