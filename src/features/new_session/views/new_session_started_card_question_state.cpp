/*
 * Binds one page of the session player to a question card. It reads the page's question from
 * NewSessionController by index and, when the player or page index is set, replaces its
 * QuestionCardState if the question, storage or key no longer match. Controller and card
 * notifications are re-emitted as changed, and each changed rebuilds the proposition rows in
 * place. Taps and menu entries go to the controller or open card sheets. Each opened sheet is
 * remembered by overlay id, so the NavigationService's overlayClosed can restart the player's
 * clock.
 */
#include "features/new_session/views/new_session_started_card_question_state.h"

#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/toast_service.h"
#include "features/new_session/engine/controllers/new_session_controller.h"
#include "features/new_session/views/session_question.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

NewSessionStartedCardQuestionState::NewSessionStartedCardQuestionState(QObject *parent)
    : QObject(parent), m_controller(locator().get<NewSessionController>()),
      m_navigation(locator().get<NavigationService>())
{
    // The first card has no question and no storage, so m_card is never null for the header's
    // getters; bindCard replaces it once both the player and the page are set.
    m_card = makeCard(nullptr, nullptr);
    connect(m_controller, &NewSessionController::changed, this, &NewSessionStartedCardQuestionState::changed);
    // Every changed, whether from the controller, the card or bindCard, rebuilds the rows, so
    // ticks and reveals recorded in the controller reach the list.
    connect(this, &NewSessionStartedCardQuestionState::changed, this,
            &NewSessionStartedCardQuestionState::updatePropositions);
    // Every overlay's close arrives here; only ids stored in m_openSheets are acted on.
    connect(m_navigation, &NavigationService::overlayClosed, this, &NewSessionStartedCardQuestionState::overlayClosed);
}

QuestionCardState *NewSessionStartedCardQuestionState::makeCard(const QuestionModel *question, PageStorage *storage)
{
    auto *card = new QuestionCardState(this);
    card->setTools(m_controller->tools());
    card->setHost(this);
    connect(card, &QuestionCardState::changed, this, &NewSessionStartedCardQuestionState::changed);
    // Without a question the card is left unstarted and off any storage; bindCard treats a card
    // whose question id is 0 as unbound.
    if (question) {
        card->setPageStorage(storage);
        // For example, page 3 files its record under "page/3".
        card->setStorageKey(pageKey(m_pageIndex));
        card->setQuestion(*question);
        card->start();
    }
    return card;
}

void NewSessionStartedCardQuestionState::setPlayer(NewSessionStartedViewState *player)
{
    if (m_player == player)
        return;
    m_player = player;
    bindCard();
}

void NewSessionStartedCardQuestionState::setPageIndex(int pageIndex)
{
    if (m_pageIndex == pageIndex)
        return;
    m_pageIndex = pageIndex;
    bindCard();
}

void NewSessionStartedCardQuestionState::bindCard()
{
    const QuestionModel *q = question();
    PageStorage *storage = m_player ? m_player->pageStorage() : nullptr;
    const bool wanted = q && storage;
    // Example: a card on question 42, storage S and key "page/3", moved to page 4 with the same
    // question, fails the key test and is replaced. When no card is wanted (no question or no
    // storage), only an unbound card counts as current, so a bound one is dropped.
    const bool bound = m_card->question().id() != 0;
    const bool current = wanted ? bound && m_card->question().id() == q->id() && m_card->pageStorage() == storage
                                      && m_card->storageKey() == pageKey(m_pageIndex)
                                : !bound;
    if (!current) {
        // The replacement is built first; the old card is then cut off from this object's slots so
        // none of its late changed signals reach the page, and it is deleted through the event
        // loop.
        QuestionCardState *const last = std::exchange(m_card, makeCard(wanted ? q : nullptr, storage));
        disconnect(last, nullptr, this, nullptr);
        last->deleteLater();
        emit cardChanged();
    }
    // Emitted even when the card is kept, since the player and pageIndex properties notify through
    // changed.
    emit changed();
}

const QuestionModel *NewSessionStartedCardQuestionState::question() const
{
    const QList<QuestionModel> &questions = m_controller->questions();
    // An index out of range, including the initial -1, gives null, and every getter then returns
    // its empty value.
    return m_pageIndex >= 0 && m_pageIndex < questions.size() ? &questions.at(m_pageIndex) : nullptr;
}

qint64 NewSessionStartedCardQuestionState::questionId() const
{
    const QuestionModel *q = question();
    return q ? q->id() : 0;
}

QString NewSessionStartedCardQuestionState::headerHtml() const
{
    const QuestionModel *q = question();
    return q ? QuestionCardState::headerRichTextOf(*q) : QString();
}

QString NewSessionStartedCardQuestionState::casCliniqueLine() const
{
    const QuestionModel *q = question();
    if (!q || !q->isCasClinique())
        return {};
    // For example, order 2 of a 4-question case gives "Cas clinique: page (2/4)".
    return u"Cas clinique: page (%1/%2)"_s.arg(q->orderCasClinique()).arg(q->casCliniqueTotalQuestion());
}

QString NewSessionStartedCardQuestionState::text() const
{
    const QuestionModel *q = question();
    return q ? q->text() : QString();
}

bool NewSessionStartedCardQuestionState::isTextPage() const
{
    const QuestionModel *q = question();
    return q && sessionquestion::isTextPage(*q);
}

bool NewSessionStartedCardQuestionState::hasPictures() const
{
    const QuestionModel *q = question();
    return q && q->hasPictures();
}

QString NewSessionStartedCardQuestionState::questionType() const
{
    const QuestionModel *q = question();
    return q ? NewSessionStartedViewState::questionType(q->type()) : QString();
}

QString NewSessionStartedCardQuestionState::correctAnswers() const
{
    const QuestionModel *q = question();
    return q ? q->correctAnswers() : QString();
}

QString NewSessionStartedCardQuestionState::answers() const
{
    const QuestionModel *q = question();
    return q ? sessionquestion::effectiveKey(*q) : QString();
}

QList<PropositionRow> NewSessionStartedCardQuestionState::propositions() const
{
    const QuestionModel *q = question();
    if (!q)
        return {};
    // Only the question's interaction is read here: a card never appends one while drawing.
    UserInteractionModel interaction;
    // If several entries share the id, the last one wins; with none, the default-constructed
    // interaction is used.
    for (const UserInteractionModel &entry : m_controller->userInteractions()) {
        if (entry.questionID == q->id())
            interaction = entry;
    }
    // The rows of a classic session stay stops of the keyboard once the answers are shown (a tap
    // then changes nothing): the row the keyboard reached keeps the keys and its ring, and Tab
    // goes on from it. In revision they take no keys.
    const bool enabled = m_controller->sessionMode() != u"Revision"_s;
    const QString key = answers();
    const std::array<const std::optional<QString> *, 5> texts = {&q->propositionA(), &q->propositionB(),
                                                                 &q->propositionC(), &q->propositionD(),
                                                                 &q->propositionE()};
    QList<PropositionRow> rows;
    // Example: A, B and D present, key "BD", A and B ticked, answers shown: A is ticked with
    // "cross", B is correct with "check", D is correct with no mark, and C gets no row.
    for (int i = 0; i < 5; ++i) {
        if (!texts[i]->has_value())
            continue;
        const QString letter = QString(QChar(u'A' + i));
        const bool ticked = interaction.userPropositions.contains(letter);
        const bool inKey = key.contains(letter);
        const bool correct = interaction.showAnswers && inKey;
        QString mark;
        if (interaction.showAnswers && ticked)
            mark = inKey ? u"check"_s : u"cross"_s;
        rows.append(PropositionRow{letter, **texts[i], ticked, correct, mark, enabled});
    }
    return rows;
}

void NewSessionStartedCardQuestionState::updatePropositions()
{
    // Rows are matched by letter, so the same letters update in place.
    m_propositions->update(propositions(), [](const PropositionRow &row, const PropositionRow &shown) {
        return row.letter == shown.letter;
    });
}

void NewSessionStartedCardQuestionState::tapProposition(const QString &letter)
{
    const QuestionModel *q = question();
    if (!q)
        return;
    const UserInteractionModel interaction = m_controller->interaction(q->id());
    // Once the answers are shown, or in revision, a tap changes nothing.
    if (interaction.showAnswers || m_controller->sessionMode() == u"Revision"_s)
        return;
    // With neither custom nor correct answers there is nothing to check a tick against, so the
    // toast replaces the tick.
    if (answers().isEmpty()) {
        showToast(
            u"Aucune réponse prédéfinie pour cette question. Vous pouvez ajouter une réponse personnalisée via le menu"_s,
            ToastGravity::Bottom, 3000);
        return;
    }
    // The type the question was loaded with: custom answers saved during the session do not
    // change how it is ticked.
    const QString type = sessionquestion::effectiveTypeLabel(*q);
    if (type == u"QCS"_s)
        m_controller->qcsInteraction(q->id(), letter);
    else if (type == u"QCM"_s)
        m_controller->qcmInteraction(q->id(), letter);
    else
        showToast(u"Type de question inconnu"_s, ToastGravity::Top, 1500);
}

void NewSessionStartedCardQuestionState::editAnswers()
{
    const QuestionModel *q = question();
    if (!q)
        return;
    // A page whose interaction was never made gets one before the rule reads it.
    const UserInteractionModel interaction = m_controller->interaction(q->id());
    // The editor is refused only before the answers are shown, outside revision, and when the
    // question has correct or custom answers. Example: a classic question with correct answers
    // "AC" not yet answered gets the toast; one with neither list opens the editor at once.
    if (!interaction.showAnswers && m_controller->sessionMode() != u"Revision"_s
        && !(q->correctAnswers().isEmpty() && q->customAnswers().isEmpty())) {
        showToast(u"Veuillez d'abord répondre à la question"_s, ToastGravity::Top, 3000);
        return;
    }
    openSheet(editAnswersSheet, CardSheet::CustomAnswers);
}

void NewSessionStartedCardQuestionState::hideOrShowQuestion()
{
    if (question())
        openSheet(hideSheet, CardSheet::HideShow);
}

QList<CardMenuAction> NewSessionStartedCardQuestionState::menuActions(const QuestionModel &question) const
{
    // An unbound card (id 0) and a clinical case's text page both get an empty menu.
    if (question.id() == 0 || sessionquestion::isTextPage(question))
        return {};
    return QuestionCardHost::menuActions(question);
}

bool NewSessionStartedCardQuestionState::menuEntryChosen(CardMenuAction action)
{
    switch (action) {
    case CardMenuAction::EditAnswers:
        editAnswers();
        return true;
    case CardMenuAction::HideQuestion:
        hideOrShowQuestion();
        return true;
    }
    // Any other action is not handled here and is reported as unhandled.
    return false;
}

void NewSessionStartedCardQuestionState::reportQuestion()
{
    if (!question())
        return;
    // A card that cannot report opens nothing, so the clock is not paused.
    if (!m_card->canReport())
        return;
    if (m_player)
        m_player->pauseTimer();
    openSheet(reportSheet, CardSheet::Report);
}

void NewSessionStartedCardQuestionState::showNote()
{
    if (!question())
        return;
    if (m_player)
        m_player->pauseTimer();
    openSheet(notesSheet, CardSheet::Notes);
}

void NewSessionStartedCardQuestionState::showFavoriteLists()
{
    if (!question())
        return;
    if (m_player)
        m_player->pauseTimer();
    openSheet(favouritesSheet, CardSheet::FavoriteLists);
}

void NewSessionStartedCardQuestionState::openSheet(const QString &sheet, CardSheet cardSheet)
{
    if (!question())
        return;
    // The card opens the sheet and returns its overlay id; the sheet's name is kept under that id
    // until overlayClosed removes it.
    m_openSheets.insert(m_card->openSheet(cardSheet), sheet);
    emit sheetRequested(sheet);
}

void NewSessionStartedCardQuestionState::overlayClosed(int overlayId)
{
    const auto it = m_openSheets.constFind(overlayId);
    if (it == m_openSheets.constEnd())
        return;
    const QString sheet = *it;
    // Erased before sheetClosed runs, so a repeated close for the same id is ignored.
    m_openSheets.erase(it);
    sheetClosed(sheet);
}

void NewSessionStartedCardQuestionState::sheetClosed(const QString &sheet)
{
    emit changed();
    // Only the sheets that paused the clock restart it. The edit-answers and hide sheets leave it
    // alone, and resumeTimer itself keeps the clock stopped on a revealed page.
    if (m_player && (sheet == reportSheet || sheet == notesSheet || sheet == favouritesSheet))
        m_player->resumeTimer();
}
