#pragma once

#include "core/models/record_list_model.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_host.h"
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
// and the menu, and the clock hooks of its sheets.
//
// Ticks and reveals are not card state: they live in NewSessionController, so the card
// follows its notifications. The card never changes the session's question record: custom
// answers saved during the session take effect in later sessions.
//
// Everything else (note, flags, custom answers, favourite lists, image names) is `card`, the
// question card of the lists, notes and search screens on the session's question tools, with
// this card as its host: its record is the page's, filed in the player's route storage under
// the page's key, so it survives the page leaving the view, and the card's sheets run on it.
// The session's rules are the host's: a change the back-end stored after its card went is not
// taken (the card made again for the page does not show it). A card shown on another page (the
// view hands cards on from page to page) starts a new `card`, so that nothing of the last
// question (its images, or their names still on their way) reaches this one.
class NewSessionStartedCardQuestionState : public QObject, public QuestionCardHost
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QuestionCardHost)
    Q_PROPERTY(NewSessionStartedViewState *player READ player WRITE setPlayer NOTIFY changed)
    Q_PROPERTY(int pageIndex READ pageIndex WRITE setPageIndex NOTIFY changed)
    Q_PROPERTY(qint64 questionId READ questionId NOTIFY changed)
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
    // The question card of the page; a new one for each question the card shows.
    Q_PROPERTY(QuestionCardState *card READ card NOTIFY cardChanged)

public:
    explicit NewSessionStartedCardQuestionState(QObject *parent = nullptr);

    NewSessionStartedViewState *player() const { return m_player; }
    void setPlayer(NewSessionStartedViewState *player);
    int pageIndex() const { return m_pageIndex; }
    void setPageIndex(int pageIndex);
    // The key of a page's card record in the player's route storage.
    static QString pageKey(int pageIndex) { return QStringLiteral("page/") + QString::number(pageIndex); }

    qint64 questionId() const;
    // The header line as styled text: the module in bold, " > ", the course, then " (RT 2021)"
    // or " (EX 2021)" when the question has a year.
    QString headerHtml() const;
    // "Cas clinique: page (2/4)" on a clinical-case question, else "".
    QString casCliniqueLine() const;
    QString text() const;
    bool isTextPage() const;
    bool hasPictures() const;
    // One row per present proposition, in letter order.
    QList<PropositionRow> propositions() const;
    ListModelBase *propositionsModel() const { return m_propositions; }
    bool isModified() const { return m_card->isAnswerModified(); }
    bool hasFavourites() const { return m_card->listesFavorisCount() > 0; }
    bool hasNoteOrAttachments() const { return m_card->hasNote() || m_card->hasAttachments(); }
    bool isReported() const { return m_card->isReported(); }
    bool isHidden() const { return m_card->isHidden(); }
    const QString &note() const { return m_card->note(); }
    bool hasNote() const { return m_card->hasNote(); }
    bool hasAttachments() const { return m_card->hasAttachments(); }
    const QString &customAnswers() const { return m_card->customAnswers(); }
    const QString &customQuestionType() const { return m_card->customQuestionType(); }
    // The type label of the question's own type.
    QString questionType() const;
    QString correctAnswers() const;
    const QStringList &questionImages() const { return m_card->questionImages(); }
    bool areQuestionImagesAlreadyLoaded() const { return m_card->areQuestionImagesAlreadyLoaded(); }
    QuestionCardState *card() const { return m_card; }

    // A tap on the row of a letter.
    Q_INVOKABLE void tapProposition(const QString &letter);
    // The menu's "Modifier réponses": opens the custom-answer editor when the question may be
    // edited now, else the toast that asks for an answer first.
    void editAnswers();
    // The menu's "Cacher la question" / "Rendre visible".
    void hideOrShowQuestion();
    // The tool buttons; the report, notes and favourite-lists sheets stop the clock first.
    Q_INVOKABLE void reportQuestion();
    Q_INVOKABLE void showNote();
    Q_INVOKABLE void showFavoriteLists();
    // A sheet opened by the card has closed, however it closed: the report, notes and
    // favourite-lists sheets start the clock again (unless the current page is revealed).
    Q_INVOKABLE void sheetClosed(const QString &sheet);

    // QuestionCardHost: the player's pages take a change only while their card lives.
    bool landsAfterCardWent() const override { return false; }
    // A page's card made again starts its notes sheet's photo strip at the beginning.
    bool keepsPhotoStripAfterCardWent() const override { return false; }
    // A clinical case's text page has no menu.
    QList<CardMenuAction> menuActions(const QuestionModel &question) const override;
    // The menu's entries run the player's rules (editAnswers, hideOrShowQuestion).
    bool menuEntryChosen(CardMenuAction action) override;

    static inline const QString reportSheet = QStringLiteral("report");
    static inline const QString notesSheet = QStringLiteral("notes");
    static inline const QString favouritesSheet = QStringLiteral("favourites");
    static inline const QString editAnswersSheet = QStringLiteral("editAnswers");
    static inline const QString hideSheet = QStringLiteral("hide");

signals:
    void changed();
    void cardChanged();
    // That sheet of the card opens over the player.
    void sheetRequested(const QString &sheet);

private:
    const QuestionModel *question() const;
    // The letters of the marks: the custom answers when set, else the correct ones.
    QString answers() const;
    // The card follows the page and the player: a new question card when either changed (none
    // until both are set: the page view sets them one after the other).
    void bindCard();
    // A question card on the session's tools, with this card as its host; on the page's record
    // and started when given a question.
    QuestionCardState *makeCard(const QuestionModel *question, PageStorage *storage);
    void openSheet(const QString &sheet, CardSheet cardSheet);
    void overlayClosed(int overlayId);
    // The rows follow the card: a row changes in place, and the list resets only for other letters
    // (another question).
    void updatePropositions();

    NewSessionController *const m_controller;
    NavigationService *const m_navigation;
    QuestionCardState *m_card = nullptr;
    RecordListModel<PropositionRow> *const m_propositions = new RecordListModel<PropositionRow>(this);
    // The card's sheets that are open, by overlay id.
    QHash<int, QString> m_openSheets;
    QPointer<NewSessionStartedViewState> m_player;
    int m_pageIndex = -1;
};
