#include "core/ui/widgets/question_expansion_tile/controllers/question_card_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/attachments_full_screen_arguments.h"
#include "core/models/failure.h"
#include "core/models/question_images_full_screen_arguments.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/page_storage.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_host.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_requests.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_tools.h"
#include "core/ui/widgets/question_expansion_tile/question_card_routes.h"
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
    if (host && !qobject_cast<QuestionCardHost *>(host))
        qWarning("QuestionCardState: the host %s hears nothing of its cards", host->metaObject()->className());
    m_host = host;
    emit inputsChanged();
}

void QuestionCardState::setPageStorage(PageStorage *storage)
{
    m_pageStorage = storage;
    emit inputsChanged();
}

void QuestionCardState::setStorageKey(const QString &key)
{
    m_storageKey = key;
    emit inputsChanged();
}

CardLanding QuestionCardState::landing() const
{
    CardLanding landing{m_cardRecord, m_host, m_question.id(), std::nullopt};
    if (const QuestionCardHost *host = landing.cardHost(); host && !host->landsAfterCardWent())
        landing.liveCard = QPointer<const QObject>(this);
    return landing;
}

bool QuestionCardState::keepsTypeLabels() const
{
    return m_tools && m_tools->customAnswers() == QuestionTools::CustomAnswers::session;
}

// --- The record ------------------------------------------------------------------------------

QString QuestionCardState::recordKey() const
{
    // A storage of its own holds this card alone, whatever question it is given.
    if (!m_pageStorage)
        return u"card"_s;
    return m_storageKey.isEmpty() ? CardRecord::keyOf(m_question.id()) : m_storageKey;
}

void QuestionCardState::bindStorage()
{
    if (!m_pageStorage && !m_ownStorage)
        m_ownStorage = new PageStorage(this);
    PageStorage *storage = m_pageStorage ? m_pageStorage.data() : m_ownStorage;
    const QString key = recordKey();
    if (m_cardRecord.storage() == storage && m_cardRecord.key() == key)
        return;
    disconnect(m_recordConnection);
    m_cardRecord = CardRecord(storage, key);
    m_recordConnection = connect(storage, &PageStorage::written, this, [this](const QString &written) {
        if (written == m_cardRecord.key())
            takeRecord();
    });
}

void QuestionCardState::bindRecord()
{
    bindStorage();
    if (m_cardRecord.read())
        takeRecord();
    else
        m_cardRecord.write(recordFromQuestion());
}

PageStorageData QuestionCardState::recordFromQuestion() const
{
    PageStorageData record;
    record.customAnswers = m_question.customAnswers();
    // The session's cards keep type labels from the start.
    record.customQuestionType = keepsTypeLabels() ? questionTypeLabel(m_question.customType()) : m_question.customType();
    record.note = m_question.note();
    record.hasNote = m_question.hasNote();
    record.hasAttachments = m_question.hasAttachments();
    record.isReported = m_question.isReported();
    record.isHidden = m_question.isHidden();
    record.listesFavoris = m_question.listesFavoris();
    return record;
}

void QuestionCardState::takeRecord()
{
    const std::optional<PageStorageData> filed = m_cardRecord.read();
    if (!filed)
        return;
    PageStorageData previous = std::exchange(m_record, *filed);
    // The strips' offsets change at every step of a scroll: they have their own notification.
    if (previous.imageStripOffset != m_record.imageStripOffset || previous.photoStripOffset != m_record.photoStripOffset) {
        previous.imageStripOffset = m_record.imageStripOffset;
        previous.photoStripOffset = m_record.photoStripOffset;
        emit stripOffsetsChanged();
    }
    if (previous != m_record)
        emit changed();
}

void QuestionCardState::changeRecord(const std::function<void(PageStorageData &)> &change)
{
    bindStorage();
    PageStorageData data = m_cardRecord.read().value_or(recordFromQuestion());
    change(data);
    m_cardRecord.write(data);
}

void QuestionCardState::setExpanded(bool expanded)
{
    if (m_record.expanded != expanded)
        changeRecord([expanded](PageStorageData &record) { record.expanded = expanded; });
}

void QuestionCardState::setImageStripOffset(qreal offset)
{
    if (m_record.imageStripOffset != offset)
        changeRecord([offset](PageStorageData &record) { record.imageStripOffset = offset; });
}

void QuestionCardState::setPhotoStripOffset(qreal offset)
{
    if (m_record.photoStripOffset != offset)
        changeRecord([offset](PageStorageData &record) { record.photoStripOffset = offset; });
}

// --- What the card shows ---------------------------------------------------------------------

QString QuestionCardState::answerString() const
{
    return m_record.customAnswers.isEmpty() ? m_question.correctAnswers() : m_record.customAnswers;
}

QString QuestionCardState::markedLetters() const
{
    return m_record.showAnswers ? answerString() : QString();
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
    if (keepsTypeLabels())
        return m_selectedLetters.isEmpty() ? questionTypeLabel(m_question.type()) : m_record.customQuestionType;
    // The choice being made: one letter a single choice, more a multiple one.
    if (m_selectedLetters.size() == 1)
        return questionTypeLabel(choixSimple);
    if (m_selectedLetters.size() > 1)
        return questionTypeLabel(choixMultiple);
    return questionTypeLabel(m_question.type());
}

// --- The card --------------------------------------------------------------------------------

void QuestionCardState::start()
{
    bindRecord();
    loadImages();
}

QCoro::Task<void> QuestionCardState::loadImages()
{
    if (!m_question.hasPictures() || !m_tools)
        co_return;
    bindRecord();
    // Shown from the record, or asked for by an earlier life of this card: its answer lands
    // in the record.
    if (m_record.areQuestionImagesAlreadyLoaded || m_record.isLoadingImageNames)
        co_return;
    const CardRecord record = m_cardRecord;
    const QPointer<QuestionCardState> card(this);
    record.change([](PageStorageData &filed) { filed.isLoadingImageNames = true; });
    // The request is the record's: its answer lands even when this card has gone meanwhile.
    // Names that do not come leave the placeholder; the next card made for the question asks again.
    QCoro::Task<void> action = runAction(record.storage(), m_tools->getQuestionImages(m_question.id()))
                                   .onSuccess([record](const QStringList &names) {
                                       record.change([&names](PageStorageData &filed) {
                                           filed.isLoadingImageNames = false;
                                           filed.areQuestionImagesAlreadyLoaded = !names.isEmpty();
                                           filed.questionImages = names;
                                       });
                                   })
                                   .onFailure([record, card](const Failure &failure) {
                                       record.change([](PageStorageData &filed) { filed.isLoadingImageNames = false; });
                                       if (card && !failure.isUnauthorized)
                                           showToast(imagesLoadFailed, ToastGravity::Bottom);
                                   })
                                   .start();
    co_await std::move(action);
}

void QuestionCardState::showLoadedImages(const QStringList &names)
{
    changeRecord([&names](PageStorageData &record) {
        record.isLoadingImageNames = false;
        record.areQuestionImagesAlreadyLoaded = !names.isEmpty();
        record.questionImages = names;
    });
}

int QuestionCardState::openSheet(const QString &file, QVariantMap properties)
{
    static const QString sheetFolder = u"qrc:/Kavro/Core/ui/widgets/question_expansion_tile/sheets/"_s;
    if (file == "NotesSheet.qml"_L1 && m_tools)
        m_tools->showAttachmentsOf(m_question.id());
    properties.insert(u"card"_s, QVariant::fromValue(this));
    return locator().get<NavigationService>()->openOverlay(sheetFolder + file, properties);
}

void QuestionCardState::longPress()
{
    if (m_question.correctAnswers().isEmpty() && m_record.customAnswers.isEmpty()) {
        showToast(u"Aucune réponse prédéfinie pour cette question. Vous pouvez ajouter une réponse personnalisée via le menu"_s,
                  ToastGravity::Center, 3000);
        return;
    }
    changeRecord([](PageStorageData &record) { record.showAnswers = !record.showAnswers; });
}

bool QuestionCardState::canReport() const
{
    if (m_record.isReported) {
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
    const QuestionImagesFullScreenArguments arguments(index, int(m_question.id()), m_record.questionImages);
    locator().get<NavigationService>()->pushNamed(QuestionCardRoutes::questionImagesFullScreen,
                                                  arguments.toVariantMap());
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
    // The action is the sheet's: its busy flag drops even when the card went meanwhile, after
    // the host has heard of the change (a question shown again may leave the search).
    QCoro::Task<void> action = runAction(sheet, cardrequests::sendHideOrShow(m_tools, landing(), m_record.isHidden))
                                   .busy(&BottomSheetFlags::setBusy)
                                   .onSuccess([sheet] {
                                       if (isOpen(sheet))
                                           sheet->requestClose();
                                   })
                                   .onFailure([sheet](const Failure &failure) { closeWithToast(sheet, failure); })
                                   .start();
    co_await std::move(action);
}

// --- Report ----------------------------------------------------------------------------------

void QuestionCardState::reportQuestion(BottomSheetFlags *sheet, QObject *field)
{
    report(sheet, fieldText(field));
}

QCoro::Task<void> QuestionCardState::submitText(BottomSheetFlags *sheet, QString text,
                                                bool QuestionCardState::*fieldError,
                                                QString QuestionCardState::*fieldErrorText, TextRequest request,
                                                std::function<void()> onSent)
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
    QCoro::Task<void> sent = locator().get<NavigationService>()->sentFromOverlay(sheet->overlayId(), request(text));
    QCoro::Task<void> action = runAction(sheet, std::move(sent))
                                   .busy(&BottomSheetFlags::setBusy)
                                   .onSuccess([sheet, onSent = std::move(onSent)] {
                                       if (isOpen(sheet))
                                           onSent();
                                   })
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
    const CardLanding landing = this->landing();
    TextRequest request = [tools, landing](QString sent) -> QCoro::Task<void> {
        const bool reported = co_await tools->reportQuestion(landing.questionId, sent);
        if (reported)
            landing.change([](PageStorageData &record) { record.isReported = true; });
    };
    return submitText(sheet, std::move(text), &QuestionCardState::m_reportError, &QuestionCardState::m_reportErrorText,
                      std::move(request), [sheet] { sheet->requestClose(); });
}

void QuestionCardState::reportSheetClosed()
{
    clearSheetErrors();
}

// --- Custom answers --------------------------------------------------------------------------

void QuestionCardState::openAnswerEditor()
{
    m_selectedLetters = lettersOf(m_record.customAnswers);
    emit changed();
}

void QuestionCardState::toggleLetter(const QString &letter)
{
    const bool typeLabels = keepsTypeLabels();
    const QString &customAnswers = m_record.customAnswers;
    QString label;
    if (!customAnswers.isEmpty() && typeLabels)
        label = m_record.customQuestionType;
    else
        label = questionTypeLabel(customAnswers.isEmpty() ? m_question.type() : m_record.customQuestionType);
    if (label != "QCM"_L1 && label != "QCS"_L1) {
        showToast(u"Type de question inconnu"_s);
        return;
    }
    if (m_selectedLetters.contains(letter))
        m_selectedLetters.removeAll(letter);
    else
        m_selectedLetters.append(letter);
    emit changed();
    if (typeLabels && !m_selectedLetters.isEmpty()) {
        const QString type = m_selectedLetters.size() == 1 ? u"QCS"_s : u"QCM"_s;
        changeRecord([&type](PageStorageData &record) { record.customQuestionType = type; });
    }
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
    const bool typeLabels = keepsTypeLabels();
    QCoro::Task<void> action =
        runAction(sheet, cardrequests::sendAnswers(m_tools, landing(), toSend, m_question.type(), typeLabels))
            .busy(&BottomSheetFlags::setBusy)
            .onSuccess([sheet, toSend, typeLabels] {
                if (!isOpen(sheet))
                    return;
                sheet->requestClose();
                if (typeLabels && !toSend.isEmpty())
                    showToast(nextSessionsNotice, ToastGravity::Bottom, 3000);
            })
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

void QuestionCardState::deleteNote(BottomSheetFlags *confirmation, BottomSheetFlags *notesSheet)
{
    removeNote(confirmation, notesSheet);
}

QCoro::Task<void> QuestionCardState::removeNote(BottomSheetFlags *confirmation, BottomSheetFlags *notesSheet)
{
    if (!m_tools || !isOpen(confirmation) || confirmation->isBusy())
        co_return;
    const QPointer<BottomSheetFlags> notes(notesSheet);
    // The action is the confirmation's: its busy flag drops even when the card went meanwhile.
    // The host has dropped a question left without text and photos before the confirmation
    // closes; the notes sheet of a question that left closes after it.
    QCoro::Task<void> action = runAction(confirmation, cardrequests::sendNoteDeletion(m_tools, landing(), m_record.hasAttachments))
                                   .busy(&BottomSheetFlags::setBusy)
                                   .onSuccess([confirmation, notes](bool leftHost) {
                                       if (!isOpen(confirmation))
                                           return;
                                       confirmation->requestClose();
                                       if (leftHost && notes)
                                           notes->requestClose();
                                   })
                                   .onFailure([confirmation](const Failure &failure) {
                                       toastWhileOpen(confirmation, failure, ToastGravity::Bottom);
                                   })
                                   .start();
    co_await std::move(action);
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
    if (tools->attachmentIds().isEmpty())
        changeRecord([](PageStorageData &record) { record.hasAttachments = false; });
    // Left without text and photos, the question may leave its screen: its notes sheet goes too.
    if (!m_record.hasAttachments && !m_record.hasNote) {
        QuestionCardHost *host = landing().cardHost();
        if (host && host->noteRemoved(m_question.id()))
            closeNotes();
    }
}

QString QuestionCardState::noteEditorText(bool fromModify) const
{
    return fromModify ? m_record.note : QString();
}

void QuestionCardState::saveNote(BottomSheetFlags *editor, QObject *field)
{
    writeNote(editor, fieldText(field));
}

QCoro::Task<void> QuestionCardState::writeNote(BottomSheetFlags *editor, QString text)
{
    const QPointer<QuestionTools> tools = m_tools;
    const CardLanding landing = this->landing();
    TextRequest request = [tools, landing](QString sent) -> QCoro::Task<void> {
        const bool written = co_await tools->addOrModifiyQuestionNote(landing.questionId, sent);
        if (!written)
            co_return;
        landing.change([&sent](PageStorageData &record) {
            record.note = sent;
            record.hasNote = true;
        });
    };
    return submitText(editor, std::move(text), &QuestionCardState::m_noteError, &QuestionCardState::m_noteErrorText,
                      std::move(request), [editor] { editor->requestClose(); });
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
    // A photo stored after the card went still counts for the card made again.
    QCoro::Task<void> action = runAction(this, cardrequests::sendPhoto(m_tools, landing(), source))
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
    const bool remove = list.questions().contains(m_question.id());
    // The action is the sheet's: its busy row clears even when the card went meanwhile.
    QCoro::Task<void> action =
        runAction(sheet, cardrequests::sendListToggle(m_tools, landing(), QPointer<BottomSheetFlags>(sheet), list, remove))
            .busy([sheet, index](bool busy) {
                sheet->setBusy(busy);
                sheet->setBusyIndex(busy ? index : -1);
            })
            .onFailure([sheet](const Failure &failure) { toastWhileOpen(sheet, failure, ToastGravity::Bottom); })
            .start();
    co_await std::move(action);
}

void QuestionCardState::listsSheetClosed()
{
    if (QuestionCardHost *host = landing().cardHost())
        host->listsChanged(m_question.id());
}

void QuestionCardState::createList(BottomSheetFlags *newListSheet, QObject *field)
{
    newList(newListSheet, fieldText(field));
}

QCoro::Task<void> QuestionCardState::newList(BottomSheetFlags *sheet, QString name)
{
    const QPointer<QuestionTools> tools = m_tools;
    TextRequest request = [tools](QString sent) -> QCoro::Task<void> {
        co_await tools->createNewList(sent);
    };
    // The new list is now the last row of the lists sheet.
    return submitText(sheet, std::move(name), &QuestionCardState::m_newListError,
                      &QuestionCardState::m_newListErrorText, std::move(request), [sheet] { sheet->requestClose(); });
}

void QuestionCardState::newListSheetClosed()
{
    clearSheetErrors();
}
