#include "features/new_session/views/new_session_started_card_question_state.h"

#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/toast_service.h"
#include "features/new_session/engine/controllers/new_session_controller.h"

#include <QScopedValueRollback>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

NewSessionStartedCardQuestionState::NewSessionStartedCardQuestionState(QObject *parent)
    : QObject(parent),
      m_controller(locator().get<NewSessionController>()),
      m_navigation(locator().get<NavigationService>())
{
    m_sheets = makeSheets();
    connect(m_controller, &NewSessionController::changed, this, &NewSessionStartedCardQuestionState::changed);
    connect(this, &NewSessionStartedCardQuestionState::changed, this, &NewSessionStartedCardQuestionState::updatePropositions);
    connect(m_navigation, &NavigationService::overlayClosed, this, &NewSessionStartedCardQuestionState::overlayClosed);
}

QuestionCardState *NewSessionStartedCardQuestionState::makeSheets()
{
    auto *sheets = new QuestionCardState(this);
    sheets->setTools(m_controller->tools());
    connect(sheets, &QuestionCardState::changed, this, &NewSessionStartedCardQuestionState::takeSheetCopies);
    connect(sheets, &QuestionCardState::listesFavorisEdited, this, [this, sheets] {
        if (!m_feedingSheets && m_player && m_player->listesFavoris(questionId()) != sheets->listesFavoris())
            m_player->setListesFavoris(questionId(), sheets->listesFavoris());
    });
    return sheets;
}

void NewSessionStartedCardQuestionState::setPlayer(NewSessionStartedViewState *player)
{
    if (m_player == player)
        return;
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (m_player) {
        connect(m_player, &NewSessionStartedViewState::listesFavorisChanged, this, [this](qint64 id) {
            if (id == questionId())
                emit changed();
        });
    }
    readState();
}

void NewSessionStartedCardQuestionState::setPageIndex(int pageIndex)
{
    if (m_pageIndex == pageIndex)
        return;
    m_pageIndex = pageIndex;
    readState();
}

// The page's snapshot when one was filed, else the question's own values.
void NewSessionStartedCardQuestionState::readState()
{
    const QuestionModel *q = question();
    if (!q) {
        m_state = {};
    } else if (const std::optional<PageStorageData> stored = m_player ? m_player->pageStorage(m_pageIndex) : std::nullopt) {
        m_state = *stored;
    } else {
        m_state = PageStorageData();
        static_cast<QuestionCardState::Copies &>(m_state) = {q->note(), q->hasNote(), q->hasAttachments(),
                                                              q->isReported(), q->isHidden(), q->customAnswers(),
                                                              NewSessionStartedViewState::questionType(q->customType())};
    }
    feedSheets();
    emit changed();
    showImages();
}

void NewSessionStartedCardQuestionState::showImages()
{
    const QuestionModel *q = question();
    // The page view sets the player and the page one after the other: wait for both.
    if (!q || !m_player || !q->hasPictures())
        return;
    if (m_state.areQuestionImagesAlreadyLoaded)
        m_sheets->showLoadedImages(m_state.questionImages);
    else
        m_sheets->loadImages();
}

const QuestionModel *NewSessionStartedCardQuestionState::question() const
{
    const QList<QuestionModel> &questions = m_controller->questions();
    return m_pageIndex >= 0 && m_pageIndex < questions.size() ? &questions.at(m_pageIndex) : nullptr;
}

qint64 NewSessionStartedCardQuestionState::questionId() const
{
    const QuestionModel *q = question();
    return q ? q->id() : 0;
}

QString NewSessionStartedCardQuestionState::headerModule() const
{
    const QuestionModel *q = question();
    return q ? q->module() : QString();
}

QString NewSessionStartedCardQuestionState::headerRest() const
{
    const QuestionModel *q = question();
    if (!q)
        return {};
    QString rest = u" > "_s + q->course();
    if (q->year() != 0)
        rest += (q->catchingUp() ? u" (RT "_s : u" (EX "_s) + QString::number(q->year()) + u")"_s;
    return rest;
}

QString NewSessionStartedCardQuestionState::casCliniqueLine() const
{
    const QuestionModel *q = question();
    if (!q || !q->isCasClinique())
        return {};
    return u"Cas clinique: page (%1/%2)"_s.arg(q->orderCasClinique()).arg(q->casCliniqueTotalQuestion());
}

QString NewSessionStartedCardQuestionState::text() const
{
    const QuestionModel *q = question();
    return q ? q->text() : QString();
}

bool NewSessionStartedCardQuestionState::isTextPage() const
{
    return questionType() == u"TextCasClinique"_s;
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
    if (!q)
        return {};
    return q->customAnswers().isEmpty() ? q->correctAnswers() : q->customAnswers();
}

bool NewSessionStartedCardQuestionState::hasFavourites() const
{
    return m_player && !m_player->listesFavoris(questionId()).isEmpty();
}

QList<PropositionRow> NewSessionStartedCardQuestionState::propositions() const
{
    const QuestionModel *q = question();
    if (!q)
        return {};
    // Only the question's interaction is read here: a card never appends one while drawing.
    UserInteractionModel interaction;
    for (const UserInteractionModel &entry : m_controller->userInteractions()) {
        if (entry.questionID == q->id())
            interaction = entry;
    }
    const bool enabled = !interaction.showAnswers && m_controller->sessionMode() != u"Revision"_s;
    const QString key = answers();
    const std::array<const std::optional<QString> *, 5> texts = {&q->propositionA(), &q->propositionB(),
                                                                 &q->propositionC(), &q->propositionD(),
                                                                 &q->propositionE()};
    QList<PropositionRow> rows;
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
    if (interaction.showAnswers || m_controller->sessionMode() == u"Revision"_s)
        return;
    if (answers().isEmpty()) {
        showToast(u"Aucune réponse prédéfinie pour cette question. Vous pouvez ajouter une réponse personnalisée via le menu"_s,
                  ToastGravity::Bottom, 3000);
        return;
    }
    // The type the question was loaded with: custom answers saved during the session do not
    // change how it is ticked.
    const QString type = q->customAnswers().isEmpty() ? NewSessionStartedViewState::questionType(q->type())
                                                      : NewSessionStartedViewState::questionType(q->customType());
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

void NewSessionStartedCardQuestionState::reportQuestion()
{
    if (!question())
        return;
    if (m_state.isReported) {
        showToast(u"Cette question est déjà signalée"_s, ToastGravity::Bottom);
        return;
    }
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
    const QuestionModel *q = question();
    if (!q)
        return;
    feedSheets();
    m_sheets->setListesFavoris(listesFavorisOf(*q));
    m_openSheets.insert(m_sheets->openSheet(cardSheet), sheet);
    emit sheetRequested(sheet);
}

void NewSessionStartedCardQuestionState::overlayClosed(int overlayId)
{
    const auto it = m_openSheets.constFind(overlayId);
    if (it == m_openSheets.constEnd())
        return;
    const QString sheet = *it;
    m_openSheets.erase(it);
    sheetClosed(sheet);
}

QList<ListesFavoris> NewSessionStartedCardQuestionState::listesFavorisOf(const QuestionModel &question) const
{
    return m_player ? m_player->listesFavoris(question.id()) : question.listesFavoris();
}

void NewSessionStartedCardQuestionState::feedSheets()
{
    const QuestionModel *q = question();
    if (!q)
        return;
    // What the sheets report meanwhile is the card's own values coming back, not a change.
    const QScopedValueRollback feeding(m_feedingSheets, true);
    if (m_sheets->question().id() != q->id()) {
        // Sheets given another question (a question id is never 0) make way for new ones.
        if (m_sheets->question().id() != 0) {
            QuestionCardState *const last = std::exchange(m_sheets, makeSheets());
            disconnect(last, nullptr, this, nullptr);
            last->deleteLater();
            emit sheetsChanged();
        }
        m_sheets->setQuestion(*q);
        m_sheets->setListesFavoris(listesFavorisOf(*q));
    }
    const QuestionCardState::Copies &copies = m_state;
    if (m_sheets->copies() != copies)
        m_sheets->setCopies(copies);
}

void NewSessionStartedCardQuestionState::takeSheetCopies()
{
    if (m_feedingSheets)
        return;
    bool taken = false;
    // The names of this page's images came back: the snapshot keeps them for the next card.
    if (!m_state.areQuestionImagesAlreadyLoaded && m_sheets->areQuestionImagesAlreadyLoaded()
        && m_sheets->question().id() == questionId()) {
        m_state.questionImages = m_sheets->questionImages();
        m_state.areQuestionImagesAlreadyLoaded = true;
        taken = true;
    }
    const QuestionCardState::Copies copies = m_sheets->copies();
    if (copies != static_cast<const QuestionCardState::Copies &>(m_state)) {
        static_cast<QuestionCardState::Copies &>(m_state) = copies;
        taken = true;
    }
    if (taken)
        saveValuesToPageStorage();
}

void NewSessionStartedCardQuestionState::sheetClosed(const QString &sheet)
{
    emit changed();
    if (m_player && (sheet == reportSheet || sheet == notesSheet || sheet == favouritesSheet))
        m_player->resumeTimer();
}

void NewSessionStartedCardQuestionState::saveValuesToPageStorage()
{
    if (m_player)
        m_player->writePageStorage(m_pageIndex, m_state);
    feedSheets();
    emit changed();
}

void NewSessionStartedCardQuestionState::setHidden(bool hidden)
{
    m_state.isHidden = hidden;
    saveValuesToPageStorage();
}

void NewSessionStartedCardQuestionState::setReported()
{
    m_state.isReported = true;
    saveValuesToPageStorage();
}

void NewSessionStartedCardQuestionState::setNote(const QString &note)
{
    m_state.note = note;
    m_state.hasNote = true;
    saveValuesToPageStorage();
}

void NewSessionStartedCardQuestionState::deleteNote()
{
    m_state.note.clear();
    m_state.hasNote = false;
    saveValuesToPageStorage();
}

void NewSessionStartedCardQuestionState::setCustomAnswers(const QString &customAnswers)
{
    m_state.customAnswers = customAnswers;
    saveValuesToPageStorage();
}

void NewSessionStartedCardQuestionState::setCustomQuestionType(const QString &customQuestionType)
{
    m_state.customQuestionType = customQuestionType;
    saveValuesToPageStorage();
}
