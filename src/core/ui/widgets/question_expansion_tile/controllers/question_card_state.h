#pragma once

#include "core/models/question_model.h"
#include "core/models/record_list_model.h"
#include "core/navigation/page_storage.h"
#include "core/ui/widgets/question_expansion_tile/controllers/card_menu.h"
#include "core/ui/widgets/question_expansion_tile/controllers/card_page_storage.h"
#include "core/ui/widgets/question_expansion_tile/controllers/card_sheet.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_requests.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_tools.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QuestionCardHost;

// The state of one question card: the frame (open or closed, the answers shown, the long
// press, the header line), its images, and its record, the copies of the question's user
// fields (note, flags, custom answers, favourite lists) taken once at start-up. Every back-end
// action goes through `tools`, the question tools of the card's owner (the card controller for
// the list, notes and search screens; the session controller for the player's card), so one
// card serves both; the player's card is this card with the session's tools and the player's
// page as its host.
//
// The card keeps all it has to keep in its record in the page storage of its route (its host
// gives `pageStorage`; a card without one keeps a storage of its own), under the key of its
// question (or under the key its host names: a player page's): a card made again on that route (its row scrolled out of view and back) starts
// from the record, open at once if it was open, with the changes made and the image names
// loaded, and asks nothing again. The record is the card's truth: every change is filed there
// and the card shows what is filed.
//
// The card opens its sheets by name (`openSheet(CardSheet)`); each sheet's QML makes its own
// small state (CardSheetState) with this card and the sheet's flags, which holds the sheet's
// rules and changes the record through `landing()` and `changeRecord()`. The host (a
// QuestionCardHost: the screen's controller) hears of every stored change and decides whether
// the question's row leaves. A stored change lands in the record also when the sheet was
// closed or the card went before the answer, unless the host takes a change only while the
// card lives (the player's pages).
class QuestionCardState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Inputs, set by the host before start() (in QML, before the card is complete).
    Q_PROPERTY(QuestionModel question READ question WRITE setQuestion NOTIFY inputsChanged)
    Q_PROPERTY(QuestionTools *tools READ tools WRITE setTools NOTIFY inputsChanged)
    // The screen that shows the card (a QuestionCardHost), or none.
    Q_PROPERTY(QObject *host READ host WRITE setHost NOTIFY inputsChanged)
    // The page storage of the card's route, or none (the card then keeps one of its own).
    Q_PROPERTY(PageStorage *pageStorage READ pageStorage WRITE setPageStorage NOTIFY inputsChanged)
    // The key of the card's record in that storage when it is not its question's, or "".
    Q_PROPERTY(QString storageKey READ storageKey WRITE setStorageKey NOTIFY inputsChanged)

    // The card's copies and view fields.
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY changed)
    Q_PROPERTY(bool showAnswers READ showAnswers NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(bool hasNote READ hasNote NOTIFY changed)
    Q_PROPERTY(bool hasAttachments READ hasAttachments NOTIFY changed)
    Q_PROPERTY(bool isReported READ isReported NOTIFY changed)
    Q_PROPERTY(bool isHidden READ isHidden NOTIFY changed)
    Q_PROPERTY(QString customAnswers READ customAnswers NOTIFY changed)
    Q_PROPERTY(QString customQuestionType READ customQuestionType NOTIFY changed)
    Q_PROPERTY(int listesFavorisCount READ listesFavorisCount NOTIFY changed)
    Q_PROPERTY(bool isAnswerModified READ isAnswerModified NOTIFY changed)
    // The proposition letters marked green: those of the answer in force, while it is shown.
    Q_PROPERTY(QString markedLetters READ markedLetters NOTIFY changed)
    Q_PROPERTY(QString headerExam READ headerExam NOTIFY inputsChanged)
    // The header line: the module in bold, " > ", the course and the exam (escaped rich text).
    Q_PROPERTY(QString headerRichText READ headerRichText NOTIFY inputsChanged)
    Q_PROPERTY(QStringList presentLetters READ presentLetters NOTIFY inputsChanged)

    // Images: the placeholder until their names are in (also when they could not be loaded).
    Q_PROPERTY(QStringList questionImages READ questionImages NOTIFY changed)
    Q_PROPERTY(bool isLoadingImages READ isLoadingImages NOTIFY changed)
    Q_PROPERTY(bool areQuestionImagesAlreadyLoaded READ areQuestionImagesAlreadyLoaded NOTIFY changed)
    // Where the image strip was scrolled (kept in the record: it opens again there).
    Q_PROPERTY(qreal imageStripOffset READ imageStripOffset WRITE setImageStripOffset NOTIFY stripOffsetsChanged)

    // The entries of the card's menu (CardMenuEntry), those its host offers for its question:
    // each changes in place when the question is hidden or shown again.
    Q_PROPERTY(ListModelBase *menuEntries READ menuEntriesModel CONSTANT)

public:
    explicit QuestionCardState(QObject *parent = nullptr);

    static inline const QString imagesLoadFailed = QStringLiteral(
        "Une erreur est survenue lors du chargement des images");

    const QuestionModel &question() const { return m_question; }
    void setQuestion(const QuestionModel &question);
    QuestionTools *tools() const { return m_tools; }
    void setTools(QuestionTools *tools);
    QObject *host() const { return m_host; }
    void setHost(QObject *host);
    PageStorage *pageStorage() const { return m_pageStorage; }
    void setPageStorage(PageStorage *storage);
    const QString &storageKey() const { return m_storageKey; }
    void setStorageKey(const QString &key);

    // QQmlParserStatus: a card made in QML starts once its inputs are set, before its first
    // frame, so that a card restored open shows open at once, without an animation.
    void classBegin() override {}
    void componentComplete() override { start(); }

    bool expanded() const { return m_record.expanded; }
    void setExpanded(bool expanded);
    bool showAnswers() const { return m_record.showAnswers; }
    const QString &note() const { return m_record.note; }
    bool hasNote() const { return m_record.hasNote; }
    bool hasAttachments() const { return m_record.hasAttachments; }
    bool isReported() const { return m_record.isReported; }
    bool isHidden() const { return m_record.isHidden; }
    const QString &customAnswers() const { return m_record.customAnswers; }
    const QString &customQuestionType() const { return m_record.customQuestionType; }
    const QList<ListesFavoris> &listesFavoris() const { return m_record.listesFavoris; }
    int listesFavorisCount() const { return int(m_record.listesFavoris.size()); }
    bool isAnswerModified() const { return !m_record.customAnswers.isEmpty(); }
    // What the card has filed (its copies, lists, images, open state).
    const PageStorageData &record() const { return m_record; }
    // The answer in force: the custom one, else the answer key.
    QString answerString() const;
    QString markedLetters() const;
    QString headerExam() const { return examOf(m_question); }
    QString headerRichText() const { return headerRichTextOf(m_question); }
    // A question's exam in its header: " (RT 2021)" or " (EX 2021)", or "" without a year.
    static QString examOf(const QuestionModel &question);
    // A question's header line: the module in bold, " > ", the course and the exam (escaped).
    static QString headerRichTextOf(const QuestionModel &question);
    QStringList presentLetters() const;
    const QStringList &questionImages() const { return m_record.questionImages; }
    bool isLoadingImages() const { return m_question.hasPictures() && !m_record.areQuestionImagesAlreadyLoaded; }
    bool areQuestionImagesAlreadyLoaded() const { return m_record.areQuestionImagesAlreadyLoaded; }
    qreal imageStripOffset() const { return m_record.imageStripOffset; }
    void setImageStripOffset(qreal offset);
    // Where the photo strip of the notes sheet was left: in the record when the host keeps the
    // place for the card made again, else for this card's life alone.
    qreal photoStripOffset() const;
    void setPhotoStripOffset(qreal offset);
    // The card is shown again as a card made anew: what it kept for its own life alone (the
    // photo strip's place when the record does not keep it) starts again.
    Q_INVOKABLE void forgetOwnPlaces();
    // The owner's cards keep their custom type as a type label, set by each letter toggle.
    bool keepsTypeLabels() const;

    // --- The record, for the card's sheets ---
    // Where a stored change lands: the card's record and host, also once the card has gone.
    CardLanding landing() const;
    // Files a change of the card's record (and shows it).
    void changeRecord(const std::function<void(PageStorageData &)> &change);

    // --- The card ---
    // Takes the card's record (or files a new one from the inputs) and loads the image names
    // unless the record holds them or a request for them runs already.
    Q_INVOKABLE void start();
    // Long press on the open card: reveals or hides the answers, or says there are none.
    Q_INVOKABLE void longPress();
    // "Signaler" when the question is already reported: the toast; false. Else true (open).
    Q_INVOKABLE bool canReport() const;
    // The address of one of the question's images (its thumbnail, or the full picture).
    Q_INVOKABLE QString imageAddress(const QString &name, bool thumbnail) const;
    // Opens the full-screen images at that image.
    Q_INVOKABLE void openImages(int index) const;
    // The entries of the card's menu, in order.
    QList<CardMenuEntry> menuEntries() const;
    ListModelBase *menuEntriesModel() const { return m_menuEntries; }
    // An entry of the menu was chosen: the host's rule when it has one, else the entry's sheet.
    Q_INVOKABLE void chooseMenuEntry(CardMenuNs::CardMenuAction action);
    // Opens that sheet of the card over the screens, with `card` set to this card and the
    // other `properties`; its overlay id. A value that names no sheet opens none (0).
    Q_INVOKABLE int openSheet(CardSheetNs::CardSheet sheet, QVariantMap properties = {});

signals:
    void inputsChanged();
    void changed();
    // The strips' offsets (the image strip's, the notes sheet's photo strip's) change at every
    // step of a scroll: they have their own notification.
    void stripOffsetsChanged();

private:
    // Asks for the image names unless the record holds them or a request for them runs
    // already; ends when they are in (or could not be loaded).
    QCoro::Task<void> loadImages();
    // The record a card files when none is: the question's user fields (as type labels for a
    // host that keeps them).
    PageStorageData recordFromQuestion() const;
    // The filed record changed: the card shows it.
    void takeRecord();
    QuestionCardHost *cardHost() const;
    bool keepsPhotoStripInRecord() const;
    void updateMenuEntries();
    // The key of the card's record: its question's in its route's storage.
    QString recordKey() const;
    // The card follows its record in its storage.
    void bindStorage();
    // ...and takes it, or files one from the inputs when none is.
    void bindRecord();

    QuestionModel m_question;
    QPointer<QuestionTools> m_tools;
    QPointer<QObject> m_host;
    QPointer<PageStorage> m_pageStorage;
    QString m_storageKey;
    // The storage of a card whose host gives none.
    PageStorage *m_ownStorage = nullptr;
    CardRecord m_cardRecord;
    QMetaObject::Connection m_recordConnection;
    PageStorageData m_record;
    // The photo strip's place when the record does not keep it.
    qreal m_photoStripOffset = 0;
    RecordListModel<CardMenuEntry> *const m_menuEntries = new RecordListModel<CardMenuEntry>(this);
};
