#pragma once

#include "core/enums/image_picker_source.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_tools.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace ScaleStateNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(ScaleState)
// The zoom of the picture shown, as the zoomable image view reports it.
enum class ScaleState { Initial, Covering, OriginalSize, ZoomedIn, ZoomedOut };
Q_ENUM_NS(ScaleState)
}  // namespace ScaleStateNs
using ScaleState = ScaleStateNs::ScaleState;

// The state of a full-screen pager of pictures (note photos or question images): the page
// shown, the bars, the zoom state that locks swiping, and for note photos the deletion and
// the upload through the owner's question tools, whose `attachmentIds` the pages show.
class AttachmentsViewerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QuestionTools *tools READ tools WRITE setTools NOTIFY changed)
    Q_PROPERTY(int questionId MEMBER m_questionId NOTIFY changed)
    Q_PROPERTY(int pageIndex READ pageIndex WRITE setPageIndex NOTIFY changed)
    Q_PROPERTY(bool showBars READ showBars NOTIFY changed)
    Q_PROPERTY(ScaleStateNs::ScaleState scaleState READ scaleState WRITE setScaleState NOTIFY changed)
    // Covering or zoomed in: a swipe moves the picture, not the page.
    Q_PROPERTY(bool swipeLocked READ swipeLocked NOTIFY changed)
    // How long a tap on a picture waits for a second one (the system's double-click interval).
    Q_PROPERTY(int doubleTapInterval READ doubleTapInterval CONSTANT)

public:
    explicit AttachmentsViewerState(QObject *parent = nullptr);

    static inline const QString deleted = QStringLiteral("Attachement supprimé avec succès");

    QuestionTools *tools() const { return m_tools; }
    void setTools(QuestionTools *tools);
    int pageIndex() const { return m_pageIndex; }
    void setPageIndex(int index);
    bool showBars() const { return m_showBars; }
    ScaleState scaleState() const { return m_scaleState; }
    void setScaleState(ScaleState state);
    bool swipeLocked() const { return m_scaleState == ScaleState::Covering || m_scaleState == ScaleState::ZoomedIn; }

    static int doubleTapInterval();

    Q_INVOKABLE void toggleBars();
    // The addresses of a question's images, full size or thumbnails.
    Q_INVOKABLE QStringList questionImageAddresses(qint64 questionId, const QStringList &names, bool thumbnail) const;
    // The state of a zoom factor relative to the fitted picture.
    Q_INVOKABLE static ScaleStateNs::ScaleState scaleStateOf(double zoom);
    // Deletes the photo shown (the confirmation's flags); the pager then shows `jumpTo`.
    Q_INVOKABLE void deleteAttachment(BottomSheetFlags *confirmation);
    Q_INVOKABLE void uploadAttachment(ImagePickerSourceNs::ImagePickerSource source);

    QCoro::Task<void> remove(BottomSheetFlags *confirmation);
    QCoro::Task<void> upload(ImagePickerSource source);

signals:
    void changed();
    // The pager moves to that page without animation.
    void jumpTo(int index);

private:
    QPointer<QuestionTools> m_tools;
    int m_questionId = 0;
    int m_pageIndex = 0;
    bool m_showBars = true;
    ScaleState m_scaleState = ScaleState::Initial;
};
