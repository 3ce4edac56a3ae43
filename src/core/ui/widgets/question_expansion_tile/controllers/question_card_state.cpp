#include "core/ui/widgets/question_expansion_tile/controllers/question_card_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/models/question_images_full_screen_arguments.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/page_storage.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/question_expansion_tile/controllers/custom_answers_sheet_state.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_host.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_requests.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_tools.h"
#include "core/ui/widgets/question_expansion_tile/question_card_routes.h"
#include "core/ui/widgets/toast_service.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QuestionCardState::QuestionCardState(QObject *parent) : QObject(parent)
{
    connect(this, &QuestionCardState::inputsChanged, this, &QuestionCardState::updateMenuEntries);
    connect(this, &QuestionCardState::changed, this, &QuestionCardState::updateMenuEntries);
    updateMenuEntries();
}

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
    PageStorageData record = PageStorageData::fromQuestion(m_question);
    // The session's cards keep type labels from the start.
    if (keepsTypeLabels())
        record.customQuestionType = CustomAnswersSheetState::questionTypeLabel(m_question.customType());
    return record;
}

void QuestionCardState::takeRecord()
{
    const std::optional<PageStorageData> filed = m_cardRecord.read();
    if (!filed)
        return;
    PageStorageData previous = std::exchange(m_record, *filed);
    if (previous.imageStripOffset != m_record.imageStripOffset
        || previous.photoStripOffset != m_record.photoStripOffset) {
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
    const std::optional<PageStorageData> filed = m_cardRecord.read();
    PageStorageData data = filed ? *filed : recordFromQuestion();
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

bool QuestionCardState::keepsPhotoStripInRecord() const
{
    const QuestionCardHost *host = cardHost();
    return !host || host->keepsPhotoStripAfterCardWent();
}

qreal QuestionCardState::photoStripOffset() const
{
    return keepsPhotoStripInRecord() ? m_record.photoStripOffset : m_photoStripOffset;
}

void QuestionCardState::setPhotoStripOffset(qreal offset)
{
    if (photoStripOffset() == offset)
        return;
    if (keepsPhotoStripInRecord()) {
        changeRecord([offset](PageStorageData &record) { record.photoStripOffset = offset; });
        return;
    }
    m_photoStripOffset = offset;
    emit stripOffsetsChanged();
}

void QuestionCardState::forgetOwnPlaces()
{
    if (m_photoStripOffset == 0)
        return;
    m_photoStripOffset = 0;
    emit stripOffsetsChanged();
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

QString QuestionCardState::examOf(const QuestionModel &question)
{
    if (question.year() == 0)
        return {};
    return (question.catchingUp() ? u" (RT "_s : u" (EX "_s) + QString::number(question.year()) + u')';
}

QString QuestionCardState::headerRichTextOf(const QuestionModel &question)
{
    return u"<b>"_s + question.module().toHtmlEscaped() + u"</b> &gt; "_s
           + (question.course() + examOf(question)).toHtmlEscaped();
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
    // Shown from the record, or asked for by an earlier life of this card: its answer lands
    // in the record.
    if (m_record.areQuestionImagesAlreadyLoaded || m_record.isLoadingImageNames)
        co_return;
    // Names that do not come leave the placeholder, and say so while the card is there.
    QCoro::Task<void> request = cardrequests::sendImageNamesRequest(m_tools, m_cardRecord, m_question.id(),
                                                                    whileAlive(this, [] {
                                                                        showToast(imagesLoadFailed,
                                                                                  ToastGravity::Bottom);
                                                                    }));
    co_await std::move(request);
}

int QuestionCardState::openSheet(CardSheet sheet, QVariantMap properties)
{
    static const QString sheetFolder = u"qrc:/Kavro/Core/ui/widgets/question_expansion_tile/sheets/"_s;
    const QString file = cardSheetFile(sheet);
    if (file.isEmpty()) {
        qCritical("QuestionCardState: no card sheet has the value %d", int(sheet));
        return 0;
    }
    properties.insert(u"card"_s, QVariant::fromValue(this));
    return locator().get<NavigationService>()->openOverlay(sheetFolder + file, properties);
}

QuestionCardHost *QuestionCardState::cardHost() const
{
    return qobject_cast<QuestionCardHost *>(m_host.data());
}

QList<CardMenuEntry> QuestionCardState::menuEntries() const
{
    const QuestionCardHost *host = cardHost();
    const QList<CardMenuAction> actions = host ? host->menuActions(m_question) : CardMenuEntry::allActions;
    return CardMenuEntry::listOf(actions, m_record.isHidden);
}

void QuestionCardState::updateMenuEntries()
{
    m_menuEntries->update(menuEntries(),
                          [](const CardMenuEntry &a, const CardMenuEntry &b) { return a.action == b.action; });
}

void QuestionCardState::chooseMenuEntry(CardMenuAction action)
{
    if (QuestionCardHost *host = cardHost(); host && host->menuEntryChosen(action))
        return;
    switch (action) {
    case CardMenuAction::EditAnswers:
        openSheet(CardSheet::CustomAnswers);
        return;
    case CardMenuAction::HideQuestion:
        openSheet(CardSheet::HideShow);
        return;
    }
}

void QuestionCardState::longPress()
{
    if (m_question.correctAnswers().isEmpty() && m_record.customAnswers.isEmpty()) {
        showToast(
            u"Aucune réponse prédéfinie pour cette question. Vous pouvez ajouter une réponse personnalisée via le menu"_s,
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
