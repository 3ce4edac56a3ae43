#include "features/new_session/views/new_session_course_filter_view_state.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/ui/widgets/toast_service.h"
#include "features/new_session/engine/controllers/new_session_controller.h"
#include "features/new_session/engine/models/new_session_started_view_arguments.h"

#include <QMetaEnum>
#include <QTimer>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The values of an enumeration in their declared order (the order of its radio buttons),
// each with its label.
template<typename E>
RecordListModel<FilterOption> *optionsOf(QObject *parent)
{
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    QList<FilterOption> options;
    for (int i = 0; i < meta.keyCount(); ++i)
        options.append(FilterOption{meta.value(i), label(E(meta.value(i)))});
    auto *model = new RecordListModel<FilterOption>(parent);
    model->reset(std::move(options));
    return model;
}

template<typename E>
std::optional<E> enumValue(int value)
{
    if (!QMetaEnum::fromType<E>().valueToKey(value))
        return std::nullopt;
    return E(value);
}

// Keeps the value now told; true when it differs from the one told before.
bool updated(bool &told, bool now)
{
    return std::exchange(told, now) != now;
}

// Ticks or unticks a value; a value ticked again goes to the end.
void setSelected(QList<qint64> &selection, qint64 value, bool selected)
{
    selection.removeAll(value);
    if (selected)
        selection.append(value);
}

}  // namespace

NewSessionCourseFilterViewState::NewSessionCourseFilterViewState(QObject *parent)
    : NewSessionViewState(parent), m_yearsModel(new CheckableListModel(this)),
      m_sourcesModel(new CheckableListModel(this)), m_additionalFilterOptions(optionsOf<AdditionalFilterValues>(this)),
      m_visitedAdditionalFilterOptions(optionsOf<VisitedAdditionalFilterValues>(this)),
      m_orderOfAppearanceOptions(optionsOf<OrderOfAppearanceValues>(this)),
      m_sessionModeOptions(optionsOf<SessionModeValues>(this))
{
    connect(m_controller, &NewSessionController::changed, this, &NewSessionCourseFilterViewState::notifyStartButton);
    m_notifiedBusy = busy();
    m_notifiedCanStart = canStart();
}

void NewSessionCourseFilterViewState::setArguments(const QVariantMap &arguments)
{
    m_arguments = NewSessionCourseFilterViewArguments::fromVariantMap(arguments);
    QList<CheckableListModel::Row> years;
    for (const qint64 year : std::as_const(m_arguments.years))
        years.append({year, QString::number(year)});
    QList<CheckableListModel::Row> sources;
    m_selectedSourceIds.clear();
    for (const SourceModel &source : std::as_const(m_arguments.sources)) {
        sources.append({source.id, source.name});
        m_selectedSourceIds.append(source.id);
    }
    m_selectedYears = m_arguments.years;
    m_yearsModel->setRows(std::move(years));
    m_sourcesModel->setRows(std::move(sources));
    m_yearsModel->setChecked(m_selectedYears);
    m_sourcesModel->setChecked(m_selectedSourceIds);
    emit changed();
}

bool NewSessionCourseFilterViewState::busy() const
{
    return m_controller->isBusy();
}

bool NewSessionCourseFilterViewState::canStart() const
{
    return hasQuestions() && !busy();
}

void NewSessionCourseFilterViewState::notifyStartButton()
{
    if (updated(m_notifiedHasQuestions, hasQuestions()))
        emit hasQuestionsChanged();
    if (updated(m_notifiedBusy, busy()))
        emit busyChanged();
    if (updated(m_notifiedCanStart, canStart()))
        emit canStartChanged();
}

SessionFilter NewSessionCourseFilterViewState::sessionFilter() const
{
    return {m_arguments.courseIds,
            m_selectedYears,
            m_selectedSourceIds,
            m_yearExam,
            m_catchingUp,
            m_addCasCliniques,
            wireString(m_selectedAdditionalFilter, m_selectedVisitedAditionalFilter),
            wireString(m_selectedSessionMode),
            wireString(m_selectedOrderOfAppearance)};
}

void NewSessionCourseFilterViewState::getSessionQuestionsNumberWrapper()
{
    QTimer::singleShot(0, this, [this] { getSessionQuestionsNumber(); });
}

void NewSessionCourseFilterViewState::getSessionQuestionsNumberWrapperWithDelay()
{
    if (!isOpen())
        return;
    // The filter is read when the delay ends, so the request holds every change of the burst.
    m_debouncer.run([this] { getSessionQuestionsNumber(); });
}

void NewSessionCourseFilterViewState::getSessionQuestionsNumber()
{
    if (!isOpen())
        return;
    runAction(this, m_controller->getSessionQuestionsNumber(sessionFilter()))
        .onSuccess([this](std::optional<int> count) {
            // nullopt: a later count was asked meanwhile, and its answer is the one to show.
            if (!count)
                return;
            m_questionsNumber = *count;
            emit questionsNumberChanged();
            notifyStartButton();
            emit changed();
            emit countReceived();
        })
        .onFailure(&NewSessionCourseFilterViewState::toastUnlessSignedOut)
        .start();
}

void NewSessionCourseFilterViewState::toastUnlessSignedOut(const Failure &failure)
{
    if (!failure.isUnauthorized)
        showToast(failure.message);
}

void NewSessionCourseFilterViewState::filterChanged()
{
    emit changed();
    getSessionQuestionsNumberWrapperWithDelay();
}

void NewSessionCourseFilterViewState::setYearSelected(qint64 year, bool selected)
{
    setSelected(m_selectedYears, year, selected);
    m_yearsModel->setChecked(m_selectedYears);
    filterChanged();
}

void NewSessionCourseFilterViewState::setSourceSelected(qint64 sourceId, bool selected)
{
    setSelected(m_selectedSourceIds, sourceId, selected);
    m_sourcesModel->setChecked(m_selectedSourceIds);
    filterChanged();
}

void NewSessionCourseFilterViewState::setYearExam(bool value)
{
    m_yearExam = value;
    filterChanged();
}

void NewSessionCourseFilterViewState::setCatchingUp(bool value)
{
    m_catchingUp = value;
    filterChanged();
}

void NewSessionCourseFilterViewState::setAddCasCliniques(bool value)
{
    m_addCasCliniques = value;
    filterChanged();
}

void NewSessionCourseFilterViewState::selectAdditionalFilter(int value)
{
    const std::optional<AdditionalFilterValues> filter = enumValue<AdditionalFilterValues>(value);
    if (!filter)
        return;
    m_selectedAdditionalFilter = *filter;
    // Hiding the sub-filter keeps its choice for the next time it shows.
    m_showVisitedSubFilter = *filter == AdditionalFilterValues::visited;
    filterChanged();
}

void NewSessionCourseFilterViewState::selectVisitedAditionalFilter(int value)
{
    const std::optional<VisitedAdditionalFilterValues> filter = enumValue<VisitedAdditionalFilterValues>(value);
    if (!filter)
        return;
    m_selectedVisitedAditionalFilter = *filter;
    filterChanged();
}

void NewSessionCourseFilterViewState::selectOrderOfAppearance(int value)
{
    const std::optional<OrderOfAppearanceValues> order = enumValue<OrderOfAppearanceValues>(value);
    if (!order)
        return;
    m_selectedOrderOfAppearance = *order;
    emit changed();
}

void NewSessionCourseFilterViewState::selectSessionMode(int value)
{
    const std::optional<SessionModeValues> mode = enumValue<SessionModeValues>(value);
    if (!mode)
        return;
    m_selectedSessionMode = *mode;
    emit changed();
}

void NewSessionCourseFilterViewState::onPressAction()
{
    if (!canStart())
        return;
    if (m_selectedYears.isEmpty()) {
        showToast(u"Aucune année sélectionnée"_s);
        return;
    }
    if (m_selectedSourceIds.isEmpty()) {
        showToast(u"Aucune source sélectionnée"_s);
        return;
    }
    runAction(this, m_controller->startSession(sessionFilter()))
        .onSuccess([this](std::optional<qint64> sessionId) {
            // nullopt: a start already runs (a second tap that got through).
            if (!sessionId)
                return;
            const NewSessionStartedViewArguments arguments{*sessionId, false, 0, false};
            m_navigation->pushNamedAndRemoveUntilFirst(u"newSessionStarted"_s, arguments.toVariantMap());
        })
        .onFailure(&NewSessionCourseFilterViewState::toastUnlessSignedOut)
        .start();
}

void NewSessionCourseFilterViewState::previous()
{
    m_navigation->pop();
}

void NewSessionCourseFilterViewState::home()
{
    m_navigation->popUntilFirst();
}
