#pragma once

#include "core/enums/content_state.h"
#include "core/ui/widgets/screen_load_state.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The state of a screen that shows one list (the history, the lists, a list's questions, the
// notes, the search results), which a screen's own state derives from: what fills the screen
// below its header (`content`: the spinner while the list loads, the error panel with the
// failure's message, the empty panel or the list; ContentStateView shows it) and the list's
// load, which runs once the current frame is drawn: when the screen opens, on a pull of the
// list, the empty panel or the error panel (the retry).
//
// The screen's state says what its load is (`loadStep`), whether it has what a load needs
// (`canLoad`, its controller), and when its list counts as loading and as empty; it relays every
// change of those as `changed`.
class ListScreenState : public ScreenLoadState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of a list screen's state")
    // Its own signal, sent only when it changes: the list's visibility and model follow it.
    Q_PROPERTY(ContentStateNs::ContentState content READ content NOTIFY contentChanged)

public:
    ContentState content() const;

    // The list's load, once the current frame is drawn (when the screen opens, on each pull).
    Q_INVOKABLE void load() { loadLater(loadStep()); }

signals:
    void contentChanged();

protected:
    explicit ListScreenState(QObject *parent = nullptr);

    // The load to run: taken when it is asked (a screen may bind the values of that moment),
    // called when it starts.
    virtual LoadStep loadStep() = 0;
    virtual bool isListLoading() const = 0;
    virtual bool isListEmpty() const = 0;

private:
    void updateContent();

    // The content last announced by contentChanged.
    std::optional<ContentState> m_content;
};
