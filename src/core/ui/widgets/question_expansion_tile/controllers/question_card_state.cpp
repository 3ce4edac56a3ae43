#include "core/ui/widgets/question_expansion_tile/controllers/question_card_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/attachments_full_screen_arguments.h"
#include "core/models/failure.h"
#include "core/models/question_images_full_screen_arguments.h"
#include "core/navigation/navigation_service.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_host.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_tools.h"
#include "core/ui/widgets/toast_service.h"
#include "core/utils/trim_text_field_utility.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString choixSimple = u"ChoixSimple"_s;
const QString choixMultiple = u"ChoixMultiple"_s;

QStringList sortedLetters(QStringList letters)
{
    std::sort(letters.begin(), letters.end(),
              [](const QString &a, const QString &b) { return a.toLower() < b.toLower(); });
    return letters;
}

QStringList lettersOf(const QString &text)
{
    QStringList letters;
    for (const QChar c : text)
        letters.append(QString(c));
    return letters;
}

QString fieldText(QObject *field)
{
    if (!field)
        return {};
    trimTextFieldUtility(field);
    return field->property("text").toString();
}

// A sheet's load: a failure shows on the sheet's error line.
QCoro::Task<void> loadShowingErrors(BottomSheetFlags *sheet, QCoro::Task<void> load)
{
    return runAction(sheet, std::move(load))
        .onFailure([sheet](const Failure &failure) { sheet->setLoadError(true, failure.message); })
        .start();
}

}  // namespace

QuestionCardState::QuestionCardState(QObject *parent) : QObject(parent) {}

void QuestionCardState::setQuestion(const QuestionModel &question)
{
    m_question = question;
    emit inputsChanged();
}

void QuestionCardState::setTools(QuestionTools *tools)
{
    m_tools = tools;
    emit inputsChanged();
}

void QuestionCardState::setHost(QObject *host)
{
    m_host = host;
    emit inputsChanged();
}

void QuestionCardState::setListId(int listId)
{
    m_listId = listId;
    emit inputsChanged();
}

void QuestionCardState::setForSession(bool forSession)
{
    m_forSession = forSession;
    emit inputsChanged();
}

void QuestionCardState::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    emit changed();
}

QuestionCardHost *QuestionCardState::cardHost() const
{
    return dynamic_cast<QuestionCardHost *>(m_host.data());
}

QString QuestionCardState::answerString() const
{
    return m_customAnswers.isEmpty() ? m_question.correctAnswers() : m_customAnswers;
}

QString QuestionCardState::markedLetters() const
{
    return m_showAnswers ? answerString() : QString();
}

QString QuestionCardState::headerExam() const
{
    if (m_question.year() == 0)
        return {};
    return (m_question.catchingUp() ? u" (RT "_s : u" (EX "_s) + QString::number(m_question.year()) + u')';
}

QString QuestionCardState::headerRichText() const
{
    return u"<b>"_s + m_question.module().toHtmlEscaped() + u"</b> &gt; "_s
           + (m_question.course() + headerExam()).toHtmlEscaped();
}

QStringList QuestionCardState::presentLetters() const
{
    QStringList letters;
    const std::optional<QString> *propositions[] = {&m_question.propositionA(), &m_question.propositionB(),
                                                    &m_question.propositionC(), &m_question.propositionD(),
                                                    &m_question.propositionE()};
    for (int i = 0; i < 5; ++i) {
        if (propositions[i]->has_value())
            letters.append(QString(QChar(u'A' + i)));
    }
    return letters;
}

QString QuestionCardState::questionTypeLabel(const QString &wireType)
{
    if (wireType == choixSimple)
        return u"QCS"_s;
    if (wireType == choixMultiple)
        return u"QCM"_s;
    return u"N/A"_s;
}

QString QuestionCardState::answerToSend(const QStringList &selectedLetters, const QString &correctAnswers)
{
    const QString chosen = sortedLetters(selectedLetters).join(QString());
    const QString key = sortedLetters(lettersOf(correctAnswers)).join(QString());
    return chosen.compare(key, Qt::CaseInsensitive) == 0 ? QString() : chosen;
}

QString QuestionCardState::editorTypeLabel() const
{
    // The session card's letter toggles keep its custom type in step with the choice.
    if (m_forSession)
        return m_selectedLetters.isEmpty() ? questionTypeLabel(m_question.type()) : m_customQuestionType;
    // The choice being made: one letter a single choice, more a multiple one.
    if (m_selectedLetters.size() == 1)
        return questionTypeLabel(choixSimple);
    if (m_selectedLetters.size() > 1)
        return questionTypeLabel(choixMultiple);
    return questionTypeLabel(m_question.type());
}

QVariantList QuestionCardState::listesFavorisForQml() const
{
    QVariantList out;
    for (const ListesFavoris &list : m_listesFavoris)
        out.append(QVariant::fromValue(list));
    return out;
}

QuestionCardState::Copies QuestionCardState::copies() const
{
    return Copies{m_note, m_hasNote, m_hasAttachments, m_isReported, m_isHidden, m_customAnswers, m_customQuestionType};
}

void QuestionCardState::setCopies(const Copies &copies)
{
    m_note = copies.note;
    m_hasNote = copies.hasNote;
    m_hasAttachments = copies.hasAttachments;
    m_isReported = copies.isReported;
    m_isHidden = copies.isHidden;
    m_customAnswers = copies.customAnswers;
    m_customQuestionType = copies.customQuestionType;
    emit changed();
}

void QuestionCardState::setListesFavoris(const QList<ListesFavoris> &listesFavoris)
{
    m_listesFavoris = listesFavoris;
    emit changed();
}

void QuestionCardState::start()
{
    m_customAnswers = m_question.customAnswers();
    m_customQuestionType = m_question.customType();
    m_note = m_question.note();
    m_hasNote = m_question.hasNote();
    m_hasAttachments = m_question.hasAttachments();
    m_isReported = m_question.isReported();
    m_isHidden = m_question.isHidden();
    m_listesFavoris = m_question.listesFavoris();
    emit changed();
    loadImages();
}

QCoro::Task<void> QuestionCardState::loadImages()
{
    if (!m_question.hasPictures() || m_imagesLoaded || !m_tools)
        co_return;
    m_isLoadingImages = true;
    m_imagesFailed = false;
    m_questionImages.clear();
    emit changed();
    QCoro::Task<void> action = runAction(this, m_tools->getQuestionImages(m_question.id()))
                                   .onSuccess([this](QStringList names) { showImages(names); })
                                   .onFailure([this](const Failure &failure) {
                                       showImages({});
                                       if (!failure.isUnauthorized)
                                           showToast(imagesLoadFailed, ToastGravity::Bottom);
                                   })
                                   .start();
    co_await std::move(action);
}

int QuestionCardState::openSheet(const QString &file, QVariantMap properties)
{
    static const QString sheetFolder = u"qrc:/Kavro/Core/ui/widgets/question_expansion_tile/sheets/"_s;
    properties.insert(u"card"_s, QVariant::fromValue(this));
    return locator().get<NavigationService>()->openOverlay(sheetFolder + file, properties);
}

void QuestionCardState::showLoadedImages(const QStringList &names)
{
    showImages(names);
}

void QuestionCardState::showImages(const QStringList &names)
{
    m_isLoadingImages = false;
    m_questionImages = names;
    m_imagesLoaded = !names.isEmpty();
    // An empty answer or a failure: the placeholder stops and says so.
    m_imagesFailed = names.isEmpty();
    emit changed();
}

void QuestionCardState::longPress()
{
    if (m_question.correctAnswers().isEmpty() && m_customAnswers.isEmpty()) {
        showToast(u"Aucune réponse prédéfinie pour cette question. Vous pouvez ajouter une réponse personnalisée via le menu"_s,
                  ToastGravity::Center, 3000);
        return;
    }
    m_showAnswers = !m_showAnswers;
    emit changed();
}

bool QuestionCardState::canReport() const
{
    if (m_isReported) {
        showToast(u"Cette question est déjà signalée"_s, ToastGravity::Bottom);
        return false;
    }
    return true;
}

bool QuestionCardState::holdsList(const QVariant &listQuestions) const
{
    const QVariantList ids = listQuestions.toList();
    return std::any_of(ids.cbegin(), ids.cend(), [this](const QVariant &id) { return id.toLongLong() == m_question.id(); });
}

QString QuestionCardState::imageAddress(const QString &name, bool thumbnail) const
{
    return QuestionTools::questionImageAddress(m_question.id(), name, thumbnail);
}

void QuestionCardState::openImages(int index) const
{
    const QuestionImagesFullScreenArguments arguments(index, int(m_question.id()), m_questionImages);
    locator().get<NavigationService>()->pushNamed(u"questionImagesFullScreen"_s, arguments.toVariantMap());
}

void QuestionCardState::clearSheetErrors()
{
    m_reportError = m_noteError = m_newListError = m_serverError = false;
    m_reportErrorText.clear();
    m_noteErrorText.clear();
    m_newListErrorText.clear();
    m_serverErrorText.clear();
    emit changed();
}

// --- Hide or show ----------------------------------------------------------------------------

void QuestionCardState::hideOrShowQuestion(BottomSheetFlags *sheet)
{
    hideOrShow(sheet);
}

QCoro::Task<void> QuestionCardState::hideOrShow(BottomSheetFlags *sheet)
{
    if (!m_tools || !isOpen(sheet) || sheet->isBusy())
        co_return;
    const bool wasHidden = m_isHidden;
    // The action is the sheet's: its busy flag drops even when the card went meanwhile.
    QCoro::Task<void> action = runAction(sheet, sendHideOrShow(sheet, wasHidden))
                                   .busy(&BottomSheetFlags::setBusy)
                                   .onSuccess(whileAlive(this, [this, sheet, wasHidden] {
                                       if (!isOpen(sheet))
                                           return;
                                       m_isHidden = !wasHidden;
                                       emit changed();
                                       sheet->requestClose();
                                   }))
                                   .onFailure([sheet](const Failure &failure) { closeWithToast(sheet, failure); })
                                   .start();
    co_await std::move(action);
}

QCoro::Task<void> QuestionCardState::sendHideOrShow(BottomSheetFlags *sheet, bool wasHidden)
{
    const qint64 id = m_question.id();
    const bool tellSearch = wasHidden && m_fromSearch && m_searchHiddenFilter;
    const auto leaveSearchWhileAlive = whileAlive(this, [this, id] { return leaveSearch(id); });
    QCoro::Task<bool> request = wasHidden ? m_tools->showQuestion(id) : m_tools->hideQuestion(id);
    co_await alive(sheet, std::move(request));
    // A question shown again leaves the search of hidden questions, before the sheet's busy
    // flag drops; a sheet closed before the answer leaves the host as it was.
    if (tellSearch && isOpen(sheet)) {
        QCoro::Task<void> left = leaveSearchWhileAlive();
        co_await std::move(left);
    }
}

// --- Report ----------------------------------------------------------------------------------

void QuestionCardState::reportQuestion(BottomSheetFlags *sheet, QObject *field)
{
    report(sheet, fieldText(field));
}

QCoro::Task<void> QuestionCardState::submitText(BottomSheetFlags *sheet, QString text,
                                                bool QuestionCardState::*fieldError,
                                                QString QuestionCardState::*fieldErrorText, TextRequest request,
                                                std::function<void(const QString &)> onSent)
{
    if (!m_tools || !isOpen(sheet) || sheet->isBusy())
        co_return;
    clearSheetErrors();
    text = text.trimmed();
    if (text.isEmpty()) {
        this->*fieldError = true;
        this->*fieldErrorText = requiredField;
        emit changed();
        co_return;
    }
    // The action is the sheet's: its busy flag drops even when the card went meanwhile.
    QCoro::Task<void> action = runAction(sheet, request(text, sheet->overlayId()))
                                   .busy(&BottomSheetFlags::setBusy)
                                   .onSuccess(whileAlive(this, [sheet, text, onSent = std::move(onSent)] {
                                       if (isOpen(sheet))
                                           onSent(text);
                                   }))
                                   .onFailure(whileAlive(this, [this, sheet](const Failure &failure) {
                                       if (!isOpen(sheet))
                                           return;
                                       m_serverError = true;
                                       m_serverErrorText = failure.message;
                                       emit changed();
                                   }))
                                   .start();
    co_await std::move(action);
}

QCoro::Task<void> QuestionCardState::report(BottomSheetFlags *sheet, QString text)
{
    const QPointer<QuestionTools> tools = m_tools;
    const qint64 id = m_question.id();
    TextRequest request = [tools, id](QString sent, int sheetId) -> QCoro::Task<void> {
        co_await tools->reportQuestion(id, sent, sheetId);
    };
    return submitText(sheet, std::move(text), &QuestionCardState::m_reportError, &QuestionCardState::m_reportErrorText,
                      std::move(request), [this, sheet](const QString &) {
                          m_isReported = true;
                          emit changed();
                          sheet->requestClose();
                      });
}

void QuestionCardState::reportSheetClosed()
{
    clearSheetErrors();
}

// --- Custom answers --------------------------------------------------------------------------

void QuestionCardState::openAnswerEditor()
{
    m_selectedLetters = lettersOf(m_customAnswers);
    emit changed();
}

void QuestionCardState::toggleLetter(const QString &letter)
{
    QString label;
    if (!m_customAnswers.isEmpty() && m_forSession)
        label = m_customQuestionType;
    else
        label = questionTypeLabel(m_customAnswers.isEmpty() ? m_question.type() : m_customQuestionType);
    if (label != "QCM"_L1 && label != "QCS"_L1) {
        showToast(u"Type de question inconnu"_s);
        return;
    }
    if (m_selectedLetters.contains(letter))
        m_selectedLetters.removeAll(letter);
    else
        m_selectedLetters.append(letter);
    if (m_forSession && !m_selectedLetters.isEmpty())
        m_customQuestionType = m_selectedLetters.size() == 1 ? u"QCS"_s : u"QCM"_s;
    emit changed();
}

void QuestionCardState::saveAnswers(BottomSheetFlags *sheet)
{
    save(sheet);
}

QCoro::Task<void> QuestionCardState::save(BottomSheetFlags *sheet)
{
    if (!m_tools || !isOpen(sheet) || sheet->isBusy())
        co_return;
    const QString toSend = answerToSend(m_selectedLetters, m_question.correctAnswers());
    QCoro::Task<void> action =
        runAction(sheet, m_tools->modifyAnswers(m_question.id(), toSend))
            .busy(&BottomSheetFlags::setBusy)
            .onSuccess(whileAlive(this, [this, sheet, toSend](bool) {
                if (!isOpen(sheet))
                    return;
                m_customAnswers = toSend;
                // The card's type follows the saved answer only (the session card's follows each toggle).
                if (!m_forSession)
                    m_customQuestionType =
                        toSend.isEmpty() ? m_question.type() : toSend.size() == 1 ? choixSimple : choixMultiple;
                emit changed();
                sheet->requestClose();
                if (m_forSession && !toSend.isEmpty())
                    showToast(nextSessionsNotice, ToastGravity::Bottom, 3000);
            }))
            .onFailure([sheet](const Failure &failure) { toastWhileOpen(sheet, failure, ToastGravity::Center); })
            .start();
    co_await std::move(action);
}

// --- Notes -----------------------------------------------------------------------------------

void QuestionCardState::loadAttachments(BottomSheetFlags *notesSheet)
{
    loadNotes(notesSheet);
}

QCoro::Task<void> QuestionCardState::loadNotes(BottomSheetFlags *sheet)
{
    if (!m_tools)
        co_return;
    if (sheet)
        sheet->setLoadError(false);
    QCoro::Task<void> load = loadShowingErrors(sheet, m_tools->getAttachments(m_question.id()));
    co_await std::move(load);
}

QCoro::Task<void> QuestionCardState::leaveSearch(qint64 id)
{
    if (QuestionCardHost *host = cardHost())
        co_await host->updateQuestionsLocally(id);
}

QCoro::Task<void> QuestionCardState::tellHostNoteGone()
{
    const qint64 id = m_question.id();
    const bool searchWithNotes = m_fromSearch && m_searchWithNotesFilter;
    QuestionCardHost *host = cardHost();
    if (!host)
        co_return;
    // Leaving the notes may take the card away; the search hears of it only while it lives.
    const auto leaveSearchWhileAlive = whileAlive(this, [this, id] { return leaveSearch(id); });
    if (m_fromMyNotes) {
        QCoro::Task<void> left = host->updateQuestionsWithNotesLocally(id);
        co_await std::move(left);
    }
    if (searchWithNotes) {
        QCoro::Task<void> left = leaveSearchWhileAlive();
        co_await std::move(left);
    }
}

void QuestionCardState::deleteNote(BottomSheetFlags *confirmation, BottomSheetFlags *notesSheet)
{
    removeNote(confirmation, notesSheet);
}

QCoro::Task<void> QuestionCardState::removeNote(BottomSheetFlags *confirmation, BottomSheetFlags *notesSheet)
{
    if (!m_tools || !isOpen(confirmation) || confirmation->isBusy())
        co_return;
    std::function<void()> closeNotes = whileAlive(notesSheet, [notesSheet] { notesSheet->requestClose(); });
    // The action is the confirmation's: its busy flag drops even when the card went meanwhile.
    QCoro::Task<void> action =
        runAction(confirmation, m_tools->deleteNote(m_question.id()))
            .busy(&BottomSheetFlags::setBusy)
            .onSuccess(whileAlive(this, [this, confirmation, closeNotes](bool) {
                if (isOpen(confirmation))
                    noteRemoved(confirmation, closeNotes);
            }))
            .onFailure([confirmation](const Failure &failure) {
                toastWhileOpen(confirmation, failure, ToastGravity::Bottom);
            })
            .start();
    co_await std::move(action);
}

QCoro::Task<void> QuestionCardState::noteRemoved(BottomSheetFlags *confirmation, std::function<void()> closeNotes)
{
    m_hasNote = false;
    m_note.clear();
    emit changed();
    // Without text and photos the question has left the notes or the filtered search.
    const bool leavesHost = !m_hasAttachments && (m_fromMyNotes || (m_fromSearch && m_searchWithNotesFilter));
    const auto closeConfirmation = whileAlive(confirmation, [confirmation] { confirmation->requestClose(); });
    if (!m_hasAttachments) {
        QCoro::Task<void> told = tellHostNoteGone();
        co_await std::move(told);
    }
    closeConfirmation();
    if (leavesHost)
        closeNotes();
}

void QuestionCardState::openPhoto(int index, BottomSheetFlags *notesSheet)
{
    viewPhoto(index, notesSheet);
}

QCoro::Task<void> QuestionCardState::viewPhoto(int index, BottomSheetFlags *notesSheet)
{
    if (!m_tools)
        co_return;
    QCoro::Task<void> action = runAction(this, showPhoto(index, notesSheet)).start();
    co_await std::move(action);
}

QCoro::Task<void> QuestionCardState::showPhoto(int index, BottomSheetFlags *notesSheet)
{
    const QPointer<QuestionTools> tools = m_tools;
    const AttachmentsFullScreenArguments arguments(index, int(m_question.id()));
    // The viewer's route stands above the notes sheet, which stays as it is under it.
    QCoro::Task<QVariant> viewer =
        locator().get<NavigationService>()->pushNamedForResult(tools->attachmentRoute(), arguments.toVariantMap());
    const std::function<void()> closeNotes = whileAlive(notesSheet, [notesSheet] { notesSheet->requestClose(); });
    co_await alive(this, std::move(viewer));
    if (!tools)
        co_return;
    if (tools->attachmentIds().isEmpty()) {
        m_hasAttachments = false;
        emit changed();
    }
    // Left without text and photos, the question leaves the notes or the filtered search.
    if (!m_hasAttachments && !m_hasNote && (m_fromMyNotes || (m_fromSearch && m_searchWithNotesFilter))) {
        closeNotes();
        QCoro::Task<void> told = tellHostNoteGone();
        co_await std::move(told);
    }
}

QString QuestionCardState::noteEditorText(bool fromModify) const
{
    return fromModify ? m_note : QString();
}

void QuestionCardState::saveNote(BottomSheetFlags *editor, QObject *field)
{
    writeNote(editor, fieldText(field));
}

QCoro::Task<void> QuestionCardState::writeNote(BottomSheetFlags *editor, QString text)
{
    const QPointer<QuestionTools> tools = m_tools;
    const qint64 id = m_question.id();
    TextRequest request = [tools, id](QString sent, int sheetId) -> QCoro::Task<void> {
        co_await tools->addOrModifiyQuestionNote(id, sent, sheetId);
    };
    return submitText(editor, std::move(text), &QuestionCardState::m_noteError, &QuestionCardState::m_noteErrorText,
                      std::move(request), [this, editor](const QString &sent) {
                          m_note = sent;
                          m_hasNote = true;
                          emit changed();
                          editor->requestClose();
                      });
}

void QuestionCardState::noteEditorClosed()
{
    clearSheetErrors();
}

void QuestionCardState::uploadAttachment(ImagePickerSourceNs::ImagePickerSource source)
{
    upload(source);
}

QCoro::Task<void> QuestionCardState::upload(ImagePickerSource source)
{
    if (!m_tools)
        co_return;
    QCoro::Task<void> action = runAction(this, m_tools->uploadAttachment(m_question.id(), source))
                                   .onSuccess([this](bool uploaded) {
                                       if (!uploaded)
                                           return;
                                       m_hasAttachments = true;
                                       emit changed();
                                   })
                                   .onFailure([](const Failure &failure) {
                                       if (!failure.isUnauthorized)
                                           showToast(failure.message);
                                   })
                                   .start();
    co_await std::move(action);
}

// --- Favourite lists -------------------------------------------------------------------------

void QuestionCardState::loadLists(BottomSheetFlags *listsSheet)
{
    reloadLists(listsSheet);
}

QCoro::Task<void> QuestionCardState::reloadLists(BottomSheetFlags *sheet)
{
    if (!m_tools)
        co_return;
    if (sheet)
        sheet->setLoadError(false);
    QCoro::Task<void> load = loadShowingErrors(sheet, m_tools->getLists());
    co_await std::move(load);
}

void QuestionCardState::toggleList(BottomSheetFlags *listsSheet, int index)
{
    changeList(listsSheet, index);
}

QCoro::Task<void> QuestionCardState::changeList(BottomSheetFlags *sheet, int index)
{
    if (!m_tools || !isOpen(sheet) || sheet->isBusy() || index < 0 || index >= m_tools->lists().size())
        co_return;
    const ListModel list = m_tools->lists().at(index);
    const qint64 id = m_question.id();
    const bool remove = list.questions().contains(id);
    QCoro::Task<bool> request =
        remove ? m_tools->removeListQuestion(list.id(), id) : m_tools->addListQuestion(list.id(), id);
    // The action is the sheet's: its busy row clears even when the card went meanwhile.
    QCoro::Task<void> action =
        runAction(sheet, std::move(request))
            .busy([sheet, index](bool busy) {
                sheet->setBusy(busy);
                sheet->setBusyIndex(busy ? index : -1);
            })
            .onSuccess(whileAlive(this, [this, sheet, list, remove](bool done) {
                if (!done || !isOpen(sheet))
                    return;
                if (remove)
                    m_listesFavoris.removeIf([&list](const ListesFavoris &l) { return l.id() == list.id(); });
                else
                    m_listesFavoris.append(ListesFavoris(list.id(), list.name()));
                emit changed();
                emit listesFavorisEdited(listesFavorisForQml());
            }))
            .onFailure([sheet](const Failure &failure) { toastWhileOpen(sheet, failure, ToastGravity::Bottom); })
            .start();
    co_await std::move(action);
}

void QuestionCardState::listsSheetClosed()
{
    afterListsSheet();
}

QCoro::Task<void> QuestionCardState::afterListsSheet()
{
    if (m_listId == 0 || !m_tools)
        co_return;
    const std::optional<QList<qint64>> questions = m_tools->questionsOfList(m_listId);
    if (!questions)
        co_return;
    if (QuestionCardHost *host = cardHost())
        co_await host->updateListQuestionsLocally(*questions);
}

void QuestionCardState::createList(BottomSheetFlags *newListSheet, QObject *field)
{
    newList(newListSheet, fieldText(field));
}

QCoro::Task<void> QuestionCardState::newList(BottomSheetFlags *sheet, QString name)
{
    const QPointer<QuestionTools> tools = m_tools;
    TextRequest request = [tools](QString sent, int sheetId) -> QCoro::Task<void> {
        co_await tools->createNewList(sent, sheetId);
    };
    // The new list is now the last row of the lists sheet.
    return submitText(sheet, std::move(name), &QuestionCardState::m_newListError,
                      &QuestionCardState::m_newListErrorText, std::move(request),
                      [sheet](const QString &) { sheet->requestClose(); });
}

void QuestionCardState::newListSheetClosed()
{
    clearSheetErrors();
}
