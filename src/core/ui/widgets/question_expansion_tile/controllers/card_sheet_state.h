#pragma once

#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QuestionTools;

// The state of one opening of one of the question card's sheets. The sheet's QML makes its own
// (HideShowSheetState, ReportSheetState, CustomAnswersSheetState, NotesSheetState,
// NoteEditorSheetState, FavoriteListsSheetState, NewListSheetState) with `card`, the card that
// opened it (QuestionCardState::openSheet gives every sheet its `card`), and `flags`, the
// sheet's BottomSheetFlags. It lives as long as that opening, and with it what the sheet alone
// shows: its error lines, its choices, its texts. The card keeps the record: a sheet's state
// changes it through the card's record API (`landing()`, `changeRecord()`).
//
// A sheet's request is an action of its flags: its busy flag drops even when the card went
// meanwhile. A change the back-end stored always lands in the card's record, also when the
// sheet was closed or the card went before the answer; only the sheet's own reactions (its
// toast, its closing, its error line) are skipped then.
class CardSheetState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QuestionCardState *card READ card WRITE setCard NOTIFY inputsChanged)
    Q_PROPERTY(BottomSheetFlags *flags READ flags WRITE setFlags NOTIFY inputsChanged)

public:
    explicit CardSheetState(QObject *parent = nullptr);

    QuestionCardState *card() const { return m_card; }
    void setCard(QuestionCardState *card);
    BottomSheetFlags *flags() const { return m_flags; }
    void setFlags(BottomSheetFlags *flags);

    // QQmlParserStatus: a state made in QML starts once its inputs are set.
    void classBegin() override {}
    void componentComplete() override { start(); }
    // What the sheet takes from its card as it opens (C++ callers call it once the inputs are set).
    virtual void start() {}
    // The sheet stands open: what it loads as it opens, after its first frame.
    Q_INVOKABLE void sheetOpened();

signals:
    void inputsChanged();

protected:
    QuestionTools *tools() const;
    // The card has its tools and `sheet` is open and idle: its request may start.
    bool canRequest(const BottomSheetFlags *sheet) const;
    virtual void loadOnOpening() {}
    // A load of the sheet: a failure shows on the sheet's error line.
    QCoro::Task<void> loadShowingErrors(QCoro::Task<void> load);

    QPointer<QuestionCardState> m_card;
    QPointer<BottomSheetFlags> m_flags;
};

// The state of a sheet with one text field (the report, the note editor, a new list): the text
// crosses as it is typed; it is trimmed, an empty one is refused with the field's error, and the
// request runs as the sheet's action, closing the sheet when it succeeded while the sheet is
// still open; a failure shows on the server line.
class TextSheetState : public CardSheetState
{
    Q_OBJECT
    QML_ANONYMOUS
    // The field's own error (an empty text), and the server's.
    Q_PROPERTY(bool fieldError READ fieldError NOTIFY errorChanged)
    Q_PROPERTY(bool serverError READ serverError NOTIFY errorChanged)
    // The line under the field: the server's message first.
    Q_PROPERTY(QString errorLine READ errorLine NOTIFY errorChanged)

public:
    using CardSheetState::CardSheetState;

    bool fieldError() const { return m_fieldError; }
    bool serverError() const { return m_serverError; }
    QString errorLine() const;

signals:
    void errorChanged();

protected:
    // A request that lands its own answer (in the card's record through `landing`); it holds
    // no pointer to the card or the sheet.
    using TextRequest =
        std::function<QCoro::Task<void>(QPointer<QuestionTools> tools, CardLanding landing, QString text)>;
    QCoro::Task<void> submitText(QString text, TextRequest request);

private:
    void setErrors(bool field, bool server, const QString &serverText = {});

    bool m_fieldError = false;
    bool m_serverError = false;
    QString m_serverErrorText;
};
