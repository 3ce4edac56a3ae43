#pragma once

#include "core/enums/image_picker_source.h"
#include "core/models/question_model.h"
#include "core/navigation/page_storage.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/question_expansion_tile/controllers/card_page_storage.h"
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
#include <QtQml/qqmlregistration.h>

class QuestionCardHost;


// The state of one question card: its own copies of the question's user fields (note, flags,
// custom answers, favourite lists), taken once at start-up, and the rules of the card and of
// its sheets (hide or show, report, custom answers, notes, note editor, photo source,
// favourite lists). Every back-end action goes through `tools`, the question tools of the
// card's owner (the card controller for the list, notes and search screens; the session
// controller for the player's card), so one card serves both; the player's card is this card
// with the session's tools and the player's page as its host.
//
// The card keeps all it has to keep in its record in the page storage of its route (its host
// gives `pageStorage`; a card without one keeps a storage of its own), under the key of its
// question (or under the key its host names: a player page's): a card made again on that route (its row scrolled out of view and back) starts
// from the record, open at once if it was open, with the changes made and the image names
// loaded, and asks nothing again. The record is the card's truth: every change is filed there
// and the card shows what is filed.
//
// Each sheet hands its BottomSheetFlags to the operation it runs, whose request is an action of
// the sheet: its busy flag drops even when the card went meanwhile. A change the back-end
// stored always lands in the record (and so in the card), also when the sheet was closed or
// the card went before the answer (unless its host takes a change only while the card lives:
// the player's pages); only the sheet's own reactions (its toast, its closing) are skipped
// then. The host (a QuestionCardHost: the screen's controller) hears of every such change and
// decides whether the question's row leaves.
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
    // Where the image strip, and the photo strip of the notes sheet, were scrolled (kept in the
    // record: the notes sheet opens again where its strip was left).
    Q_PROPERTY(qreal imageStripOffset READ imageStripOffset WRITE setImageStripOffset NOTIFY stripOffsetsChanged)
    Q_PROPERTY(qreal photoStripOffset READ photoStripOffset WRITE setPhotoStripOffset NOTIFY stripOffsetsChanged)

    // Custom-answer editor.
    Q_PROPERTY(QStringList selectedLetters READ selectedLetters NOTIFY changed)
    Q_PROPERTY(QString editorTypeLabel READ editorTypeLabel NOTIFY changed)

    // Error lines of the report, note-editor and new-list sheets.
    Q_PROPERTY(bool reportError READ reportError NOTIFY changed)
    Q_PROPERTY(bool noteError READ noteError NOTIFY changed)
    Q_PROPERTY(bool newListError READ newListError NOTIFY changed)
    Q_PROPERTY(bool serverError READ serverError NOTIFY changed)
    // The line under the report, note or new-list field: the server's message first.
    Q_PROPERTY(QString reportErrorLine READ reportErrorLine NOTIFY changed)
    Q_PROPERTY(QString noteErrorLine READ noteErrorLine NOTIFY changed)
    Q_PROPERTY(QString newListErrorLine READ newListErrorLine NOTIFY changed)

public:
    explicit QuestionCardState(QObject *parent = nullptr);

    static inline const QString requiredField = QStringLiteral("* Champ obligatoire");
    static inline const QString imagesLoadFailed = QStringLiteral("Une erreur est survenue lors du chargement des images");
    static inline const QString nextSessionsNotice = QStringLiteral("Vos modifications prendront effet dans les prochaines sessions");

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
    QString headerExam() const;
    QString headerRichText() const;
    QStringList presentLetters() const;
    const QStringList &questionImages() const { return m_record.questionImages; }
    bool isLoadingImages() const { return m_question.hasPictures() && !m_record.areQuestionImagesAlreadyLoaded; }
    bool areQuestionImagesAlreadyLoaded() const { return m_record.areQuestionImagesAlreadyLoaded; }
    qreal imageStripOffset() const { return m_record.imageStripOffset; }
    void setImageStripOffset(qreal offset);
    qreal photoStripOffset() const { return m_record.photoStripOffset; }
    void setPhotoStripOffset(qreal offset);
    const QStringList &selectedLetters() const { return m_selectedLetters; }
    QString editorTypeLabel() const;
    bool reportError() const { return m_reportError; }
    bool noteError() const { return m_noteError; }
    bool newListError() const { return m_newListError; }
    bool serverError() const { return m_serverError; }
    QString reportErrorLine() const { return m_serverError ? m_serverErrorText : m_reportErrorText; }
    QString noteErrorLine() const { return m_serverError ? m_serverErrorText : m_noteErrorText; }
    QString newListErrorLine() const { return m_serverError ? m_serverErrorText : m_newListErrorText; }

    // The label of a wire type: "ChoixSimple" "QCS", "ChoixMultiple" "QCM", else "N/A".
    Q_INVOKABLE static QString questionTypeLabel(const QString &wireType);
    // What the editor sends for the ticked letters: "" when they are the answer key's letters
    // (compared as sets, sorted and case-insensitive) or none; else the letters, sorted.
    static QString answerToSend(const QStringList &selectedLetters, const QString &correctAnswers);

    // --- The card ---
    // Takes the card's record (or files a new one from the inputs) and loads the image names
    // unless the record holds them or a request for them runs already.
    Q_INVOKABLE void start();
    // Long press on the open card: reveals or hides the answers, or says there are none.
    Q_INVOKABLE void longPress();
    // "Signaler" when the question is already reported: the toast; false. Else true (open).
    Q_INVOKABLE bool canReport() const;
    // Whether a list holds the question, from the list's question ids (a list row's
    // `questions`, which changes when the list changes in place).
    Q_INVOKABLE bool holdsList(const QVariant &listQuestions) const;
    // The address of one of the question's images (its thumbnail, or the full picture).
    Q_INVOKABLE QString imageAddress(const QString &name, bool thumbnail) const;
    // Opens the full-screen images at that image.
    Q_INVOKABLE void openImages(int index) const;
    // Opens the card's sheet of that file (in the card's sheets folder) over the screens, with
    // `card` set to this card and the other `properties`; its overlay id. The notes sheet never
    // shows the photo ids held for another question meanwhile: they are forgotten first.
    Q_INVOKABLE int openSheet(const QString &file, QVariantMap properties = {});

    // --- Sheets (each runs on the flags of its opening) ---
    Q_INVOKABLE void hideOrShowQuestion(BottomSheetFlags *sheet);
    Q_INVOKABLE void reportQuestion(BottomSheetFlags *sheet, QObject *field);
    Q_INVOKABLE void reportSheetClosed();
    Q_INVOKABLE void openAnswerEditor();
    Q_INVOKABLE void toggleLetter(const QString &letter);
    Q_INVOKABLE void saveAnswers(BottomSheetFlags *sheet);
    Q_INVOKABLE void loadAttachments(BottomSheetFlags *notesSheet);
    Q_INVOKABLE void deleteNote(BottomSheetFlags *confirmation, BottomSheetFlags *notesSheet);
    // Opens the note-photo viewer on the owner's route above the notes sheet; afterwards, the
    // notes sheet's rules (a question left without text and photos closes it and leaves the host).
    Q_INVOKABLE void openPhoto(int index, BottomSheetFlags *notesSheet);
    // The note editor's starting text: the note when modifying, else empty.
    Q_INVOKABLE QString noteEditorText(bool fromModify) const;
    Q_INVOKABLE void saveNote(BottomSheetFlags *editor, QObject *field);
    Q_INVOKABLE void noteEditorClosed();
    Q_INVOKABLE void uploadAttachment(ImagePickerSourceNs::ImagePickerSource source);
    Q_INVOKABLE void loadLists(BottomSheetFlags *listsSheet);
    Q_INVOKABLE void toggleList(BottomSheetFlags *listsSheet, int index);
    Q_INVOKABLE void listsSheetClosed();
    Q_INVOKABLE void createList(BottomSheetFlags *newListSheet, QObject *field);
    Q_INVOKABLE void newListSheetClosed();

    // Awaitable forms, for tests and for the session card.
    // Ends when the names are in (or could not be loaded); at once when nothing is asked.
    QCoro::Task<void> loadImages();
    // Shows image names known already (a session page keeps them): no request is made.
    void showLoadedImages(const QStringList &names);
    QCoro::Task<void> hideOrShow(BottomSheetFlags *sheet);
    QCoro::Task<void> report(BottomSheetFlags *sheet, QString text);
    QCoro::Task<void> save(BottomSheetFlags *sheet);
    QCoro::Task<void> loadNotes(BottomSheetFlags *sheet);
    QCoro::Task<void> removeNote(BottomSheetFlags *confirmation, BottomSheetFlags *notesSheet);
    QCoro::Task<void> viewPhoto(int index, BottomSheetFlags *notesSheet);
    QCoro::Task<void> writeNote(BottomSheetFlags *editor, QString text);
    QCoro::Task<void> upload(ImagePickerSource source);
    QCoro::Task<void> reloadLists(BottomSheetFlags *sheet);
    QCoro::Task<void> changeList(BottomSheetFlags *sheet, int index);
    QCoro::Task<void> newList(BottomSheetFlags *sheet, QString name);

signals:
    void inputsChanged();
    void changed();
    void stripOffsetsChanged();

private:
    // A sheet's request that lands its own answer (in the record and the host); it holds no
    // pointer to the card.
    using TextRequest = std::function<QCoro::Task<void>(QString text)>;
    // The road of the sheets with one text field (report, note, new list): trims the text,
    // refuses an empty one with the field's error, runs the request as the sheet's action, and
    // shows a failure on the server line. `onSent` runs when the request succeeded while the
    // sheet is still open.
    QCoro::Task<void> submitText(BottomSheetFlags *sheet, QString text, bool QuestionCardState::*fieldError,
                                 QString QuestionCardState::*fieldErrorText, TextRequest request,
                                 std::function<void()> onSent);
    CardLanding landing() const;
    // The note-photo viewer, then what the notes sheet's rules say afterwards.
    QCoro::Task<void> showPhoto(int index, BottomSheetFlags *notesSheet);
    // Files a change of the card's record (and shows it).
    void changeRecord(const std::function<void(PageStorageData &)> &change);
    // The filed record changed: the card shows it.
    void takeRecord();
    // The key of the card's record: its question's in its route's storage.
    QString recordKey() const;
    // The card follows its record in its storage.
    void bindStorage();
    // ...and takes it, or files one from the inputs when none is.
    void bindRecord();
    // The owner's cards keep their custom type as a type label, set by each letter toggle.
    bool keepsTypeLabels() const;
    PageStorageData recordFromQuestion() const;
    void clearSheetErrors();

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
    QStringList m_selectedLetters;
    bool m_reportError = false;
    QString m_reportErrorText;
    bool m_noteError = false;
    QString m_noteErrorText;
    bool m_newListError = false;
    QString m_newListErrorText;
    bool m_serverError = false;
    QString m_serverErrorText;
};
