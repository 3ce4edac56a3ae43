#pragma once

#include "core/models/record_list_model.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_state.h"
#include "features/new_session/views/new_session_started_view_state.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class NavigationService;
class NewSessionController;

// One proposition row of the session card: its letter and text, whether it is ticked, whether
// it is shown as correct (answers shown and among them), its mark once the answers are shown
// ("check", "cross" or "") and whether a tap still changes it.
struct PropositionRow
{
    Q_GADGET
    Q_PROPERTY(QString letter MEMBER letter CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool ticked MEMBER ticked CONSTANT)
    Q_PROPERTY(bool correct MEMBER correct CONSTANT)
    Q_PROPERTY(QString mark MEMBER mark CONSTANT)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)

public:
    QString letter;
    QString text;
    bool ticked = false;
    bool correct = false;
    QString mark;
    bool enabled = false;

    bool operator==(const PropositionRow &) const = default;
};

// The session card of one page of the player: what it shows of its question (origin, text,
// propositions A to E with their marks once the answers are shown), the ticks, the tool bar
// and the menu, and the card's own state (note, flags, custom answers, image names), which it
// files in the player's page storage under its page index so that it survives the page
// leaving the view.
//
// Ticks and reveals are not card state: they live in NewSessionController, so the card
// follows its notifications. The card never changes the session's question record: custom
// answers saved during the session take effect in later sessions.
//
// The tools open the question card's own sheets over the player. They run on `sheets`, a
// question card state on the session's question tools, fed from the card's state at each
// opening; every change it makes is taken back into the card's state and its snapshot, and a
// favourite list toggled there is kept by the player for the rest of the session.
class NewSessionStartedCardQuestionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NewSessionStartedViewState *player READ player WRITE setPlayer NOTIFY changed)
    Q_PROPERTY(int pageIndex READ pageIndex WRITE setPageIndex NOTIFY changed)
    Q_PROPERTY(qint64 questionId READ questionId NOTIFY changed)
    Q_PROPERTY(QString headerModule READ headerModule NOTIFY changed)
    Q_PROPERTY(QString headerRest READ headerRest NOTIFY changed)
    Q_PROPERTY(QString headerHtml READ headerHtml NOTIFY changed)
    Q_PROPERTY(QString casCliniqueLine READ casCliniqueLine NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool isTextPage READ isTextPage NOTIFY changed)
    Q_PROPERTY(bool hasPictures READ hasPictures NOTIFY changed)
    // One row per present proposition, in letter order; a row changes in place.
    Q_PROPERTY(ListModelBase *propositions READ propositionsModel CONSTANT)
    Q_PROPERTY(bool isModified READ isModified NOTIFY changed)
    Q_PROPERTY(bool hasFavourites READ hasFavourites NOTIFY changed)
    Q_PROPERTY(bool hasNoteOrAttachments READ hasNoteOrAttachments NOTIFY changed)
    Q_PROPERTY(bool isReported READ isReported NOTIFY changed)
    Q_PROPERTY(bool isHidden READ isHidden NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(bool hasNote READ hasNote NOTIFY changed)
    Q_PROPERTY(bool hasAttachments READ hasAttachments NOTIFY changed)
    Q_PROPERTY(QString customAnswers READ customAnswers NOTIFY changed)
    Q_PROPERTY(QString customQuestionType READ customQuestionType NOTIFY changed)
    Q_PROPERTY(QString questionType READ questionType NOTIFY changed)
    Q_PROPERTY(QString correctAnswers READ correctAnswers NOTIFY changed)
    Q_PROPERTY(QStringList questionImages READ questionImages NOTIFY changed)
    Q_PROPERTY(bool areQuestionImagesAlreadyLoaded READ areQuestionImagesAlreadyLoaded NOTIFY changed)
    // What the card's sheets run on; a new one for each question the card shows.
    Q_PROPERTY(QuestionCardState *sheets READ sheets NOTIFY sheetsChanged)

public:
    explicit NewSessionStartedCardQuestionState(QObject *parent = nullptr);

    NewSessionStartedViewState *player() const { return m_player; }
    void setPlayer(NewSessionStartedViewState *player);
    int pageIndex() const { return m_pageIndex; }
    void setPageIndex(int pageIndex);

    qint64 questionId() const;
    QString headerModule() const;
    // " > " and the course, then " (RT 2021)" or " (EX 2021)" when the question has a year.
    QString headerRest() const;
    // The header line as styled text: the module in bold, then the rest.
    QString headerHtml() const { return QStringLiteral("<b>") + headerModule().toHtmlEscaped() + QStringLiteral("</b>") + headerRest().toHtmlEscaped(); }
    // "Cas clinique: page (2/4)" on a clinical-case question, else "".
    QString casCliniqueLine() const;
    QString text() const;
    bool isTextPage() const;
    bool hasPictures() const;
    // One row per present proposition, in letter order.
    QList<PropositionRow> propositions() const;
    ListModelBase *propositionsModel() const { return m_propositions; }
    bool isModified() const { return !m_state.customAnswers.isEmpty(); }
    bool hasFavourites() const;
    bool hasNoteOrAttachments() const { return m_state.hasNote || m_state.hasAttachments; }
    bool isReported() const { return m_state.isReported; }
    bool isHidden() const { return m_state.isHidden; }
    const QString &note() const { return m_state.note; }
    bool hasNote() const { return m_state.hasNote; }
    bool hasAttachments() const { return m_state.hasAttachments; }
    const QString &customAnswers() const { return m_state.customAnswers; }
    const QString &customQuestionType() const { return m_state.customQuestionType; }
    // The type label of the question's own type.
    QString questionType() const;
    QString correctAnswers() const;
    const QStringList &questionImages() const { return m_state.questionImages; }
    bool areQuestionImagesAlreadyLoaded() const { return m_state.areQuestionImagesAlreadyLoaded; }
    const PageStorageData &state() const { return m_state; }
    QuestionCardState *sheets() const { return m_sheets; }

    // A tap on the row of a letter.
    Q_INVOKABLE void tapProposition(const QString &letter);
    // The menu's "Modifier réponses": opens the custom-answer editor when the question may be
    // edited now, else the toast that asks for an answer first.
    Q_INVOKABLE void editAnswers();
    // The menu's "Cacher la question" / "Rendre visible".
    Q_INVOKABLE void hideOrShowQuestion();
    // The tool buttons; the report, notes and favourite-lists sheets stop the clock first.
    Q_INVOKABLE void reportQuestion();
    Q_INVOKABLE void showNote();
    Q_INVOKABLE void showFavoriteLists();
    // A sheet opened by the card has closed, however it closed: the report, notes and
    // favourite-lists sheets start the clock again (unless the current page is revealed).
    Q_INVOKABLE void sheetClosed(const QString &sheet);

    // Changes made by the card's sheets, each written into the page storage at once.
    Q_INVOKABLE void setHidden(bool hidden);
    Q_INVOKABLE void setReported();
    Q_INVOKABLE void setNote(const QString &note);
    Q_INVOKABLE void deleteNote();
    Q_INVOKABLE void setCustomAnswers(const QString &customAnswers);
    Q_INVOKABLE void setCustomQuestionType(const QString &customQuestionType);

    // Writes the card's snapshot into the player's page storage (nothing without a player).
    void saveValuesToPageStorage();

    static inline const QString reportSheet = QStringLiteral("report");
    static inline const QString notesSheet = QStringLiteral("notes");
    static inline const QString favouritesSheet = QStringLiteral("favourites");
    static inline const QString editAnswersSheet = QStringLiteral("editAnswers");
    static inline const QString hideSheet = QStringLiteral("hide");

signals:
    void changed();
    void sheetsChanged();
    // That sheet of the card opens over the player.
    void sheetRequested(const QString &sheet);

private:
    const QuestionModel *question() const;
    // The letters of the marks: the custom answers when set, else the correct ones.
    QString answers() const;
    void readState();
    QuestionCardState *makeSheets();
    // The favourite lists the player keeps for the question, else the question's own.
    QList<ListesFavoris> listesFavorisOf(const QuestionModel &question) const;
    // The question's images: those of the page's snapshot, else their names are loaded for
    // this card (once a page's names came back, its snapshot keeps them).
    void showImages();
    // The sheets brought in step with the card: its question, the player's lists for it and
    // the card's copies (the two always hold the same values). A card shown on another page
    // (the view hands cards on from page to page) starts new sheets, so that nothing of the
    // last question (its images, or their names still on their way) reaches this one.
    void feedSheets();
    // Feeds the sheets' state with the question and its favourite lists, then opens the sheet.
    void openSheet(const QString &sheet, CardSheet cardSheet);
    void overlayClosed(int overlayId);
    // The sheets' copies changed: the card takes them and files its snapshot.
    void takeSheetCopies();
    // The rows follow the card: a row changes in place, and the list resets only for other letters
    // (another question).
    void updatePropositions();

    NewSessionController *const m_controller;
    NavigationService *const m_navigation;
    QuestionCardState *m_sheets = nullptr;
    bool m_feedingSheets = false;
    RecordListModel<PropositionRow> *const m_propositions = new RecordListModel<PropositionRow>(this);
    // The card's sheets that are open, by overlay id.
    QHash<int, QString> m_openSheets;
    QPointer<NewSessionStartedViewState> m_player;
    int m_pageIndex = -1;
    PageStorageData m_state;
};
